#include "platform/scene/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Rect centred(Size design, Size frame) {
    const float scale = std::min(frame.width / design.width, frame.height / design.height);
    const Size fitted{std::round(design.width * scale), std::round(design.height * scale)};
    return {{std::floor((frame.width - fitted.width) / 2), std::floor((frame.height - fitted.height) / 2)}, fitted};
}
}  // namespace

ScreenFit ScreenFit::of(Size design, ResolutionPolicy policy, Size frame) {
    // A minimised window may have no size at all; the scene then takes the design's, until the window has a size again.
    if (frame.width <= 0 || frame.height <= 0) return {design, {{}, frame}};
    const bool wider = frame.width * design.height > design.width * frame.height;
    if (policy == ResolutionPolicy::FixedHeight && wider) {
        return {{frame.width * design.height / frame.height, design.height}, {{}, frame}};
    }
    // A frame narrower than the design would cut off its sides, and with them whatever stands at its edges, such as
    // a bar of buttons that spans the whole width. So the fixed height gives way there, and bars fill the rest.
    return {design, centred(design, frame)};
}

Vec2 ScreenFit::toScene(Vec2 framePoint) const {
    const Vec2 inside = framePoint - area.origin;
    const float x = inside.x / std::max(area.size.width, 1.0f) * visible.width;
    const float y = inside.y / std::max(area.size.height, 1.0f) * visible.height;
    return {x, visible.height - y};
}

Rect ScreenFit::toFrame(const Rect& scene) const {
    const float across = area.size.width / visible.width;
    const float down = area.size.height / visible.height;
    const Vec2 corner = area.origin + Vec2{scene.origin.x * across, (visible.height - scene.maxY()) * down};
    return {corner, {scene.size.width * across, scene.size.height * down}};
}

}  // namespace engine

/*
 * Draws the share of a picture that the percentage gives, as a quad cut off at its right or as a
 * fan around the centre. The content size stays that of the whole picture.
 */
#include "platform/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace engine {

ProgressBar* ProgressBar::create(const std::string& name, Type type) {
    const auto frame = SpriteFrameCache::requirePicture(name);
    return frame ? createNode<ProgressBar>(*frame, type) : nullptr;
}

ProgressBar::ProgressBar(SpriteFrame frame, Type type) : frame_(std::move(frame)), type_(type) {
    setAnchorPoint({0.5, 0.5});
    setContentSize(frame_.rect.size);
}

void ProgressBar::setPercentage(float percentage) {
    // NaN fails the comparison and so becomes 0.
    percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0;
}

void ProgressBar::draw(Renderer& renderer, const DrawState& state) {
    if (percentage_ == 0) return;
    if (type_ == Type::Radial) return drawRadial(renderer, state);
    // Quad and source shrink together, so the picture is cut, not squeezed: 200 wide at 25 percent
    // shows its left 50.
    const Size shown{frame_.rect.size.width * percentage_ / 100, frame_.rect.size.height};
    renderer.drawQuad(frame_.texture, {frame_.rect.origin, shown}, {{}, shown}, state.transform, state.tint);
}

void ProgressBar::drawRadial(Renderer& renderer, const DrawState& state) const {
    const Size size = frame_.rect.size;
    std::vector<Renderer::Corner> fan;
    // x and y run from -1 to 1 across the picture.
    const auto addCorner = [&](float x, float y) {
        // Only the place is mirrored; the source point follows from it, so the picture itself is
        // not.
        const Vec2 place{(1 + (reversed_ ? -x : x)) * size.width / 2, (1 + y) * size.height / 2};
        fan.push_back({place, frame_.rect.origin + Vec2{place.x, size.height - place.y}});
    };
    const auto addEdgePoint = [&](float turns) {
        const float x = std::sin(turns * 2 * std::numbers::pi_v<float>);
        const float y = std::cos(turns * 2 * std::numbers::pi_v<float>);
        // Stretches the circle's point to the square's edge: at 0.125 turns, (0.71, 0.71) becomes
        // the corner (1, 1).
        const float reach = std::max(std::abs(x), std::abs(y));
        addCorner(x / reach, y / reach);
    };
    addCorner(0, 0);
    addEdgePoint(0);
    // A corner already passed must be in the fan, or the outline would cut across it: 30 percent
    // adds only 0.125.
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner < percentage_ / 100) addEdgePoint(corner);
    }
    addEdgePoint(percentage_ / 100);
    renderer.drawFan(frame_.texture, fan, state.transform, state.tint);
}

}  // namespace engine

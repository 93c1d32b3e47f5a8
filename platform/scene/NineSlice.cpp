/*
 * Draws a picture as a grid of nine quads, so that it can grow without stretching its corners.
 * `cuts` divides both the picture and the content size into bands with the same caps, and `draw`
 * pairs them up.
 */
#include "platform/scene/NineSlice.h"

#include <algorithm>
#include <array>

#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace engine {

namespace {
/// Where the three bands begin and end along one axis. Caps that do not fit shrink together.
std::array<float, 4> cuts(float firstCap, float lastCap, float length) {
    // Caps of 20 and 30 in a length of 25 shrink by half, which gives cuts at 0, 10, 10 and 25:
    // the middle band is empty.
    const float fit = firstCap + lastCap > length ? std::max(length, 0.0f) / (firstCap + lastCap) : 1;
    return {0, firstCap * fit, length - lastCap * fit, length};
}
}  // namespace

NineSlice* NineSlice::create(const std::string& name, const Rect& source, const Rect& insets) {
    const auto frame = SpriteFrameCache::requirePicture(name);
    if (!frame) return nullptr;
    return createNode<NineSlice>(source == Rect{} ? *frame : frame->part(source), insets);
}

NineSlice::NineSlice(SpriteFrame frame, const Rect& insets) : frame_(std::move(frame)), insets_(insets) {
    const Size size = frame_.rect.size;
    // The insets are the middle part, not margins: a width of 60 gives a middle from 20 to 40.
    if (insets_ == Rect{}) insets_ = {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
    setAnchorPoint({0.5, 0.5});
    setContentSize(size);
}

void NineSlice::draw(Renderer& renderer, const DrawState& state) {
    const Size picture = frame_.rect.size;
    const Size size = getContentSize();
    const Vec2 lastCaps{picture.width - insets_.maxX(), picture.height - insets_.maxY()};
    const auto sourceX = cuts(insets_.origin.x, lastCaps.x, picture.width);
    const auto sourceY = cuts(insets_.origin.y, lastCaps.y, picture.height);
    const auto x = cuts(insets_.origin.x, lastCaps.x, size.width);
    const auto y = cuts(insets_.origin.y, lastCaps.y, size.height);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect source{frame_.rect.origin + Vec2{sourceX[column], sourceY[row]},
                              {sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]}};
            // The cuts count from the top, as in the picture, but a node's y counts from its
            // bottom. At a height of 100 with a top cap of 10, row 0 lies at 90.
            const Rect place{x[column], size.height - y[row + 1], x[column + 1] - x[column], y[row + 1] - y[row]};
            renderer.drawQuad(frame_.texture, source, place, state.transform, state.tint);
        }
    }
}

}  // namespace engine

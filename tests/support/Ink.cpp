#include "tests/support/Ink.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "platform/core/Files.h"
#include "platform/render/TextureCache.h"

namespace {

/// The file that holds a frame: its sheet for a numbered name such as "100.004.png", else the file itself.
std::string fileOf(const std::string& frame) {
    if (frame.size() > 4 && frame[3] == '.') return frame.substr(0, 3) + "/001.pvr.ccz";
    return frame;
}

}  // namespace

engine::Rect inkOf(const engine::Sprite& sprite, const engine::Rect& area) {
    const engine::SpriteFrame& frame = sprite.getSpriteFrame();
    const std::optional<std::string> bytes = engine::Files::read(fileOf(frame.name));
    const std::optional<engine::Bitmap> bitmap = bytes ? engine::TextureCache::decode(*bytes) : std::nullopt;
    EXPECT_TRUE(bitmap) << frame.name;
    if (!bitmap) return {};
    const engine::Rect& rect = frame.rect;
    const engine::Size size = sprite.getContentSize();
    engine::Vec2 low{1e9f, 1e9f};
    engine::Vec2 high{-1e9f, -1e9f};
    for (int row = 0; row < static_cast<int>(rect.size.height); ++row) {
        for (int column = 0; column < static_cast<int>(rect.size.width); ++column) {
            const int x = static_cast<int>(rect.origin.x) + column;
            const int y = static_cast<int>(rect.origin.y) + row;
            if (bitmap->pixels.at(4 * (static_cast<size_t>(y) * bitmap->width + x) + 3) < 64) continue;
            const engine::Vec2 local{(column + 0.5f) * size.width / rect.size.width,
                                     size.height - (row + 0.5f) * size.height / rect.size.height};
            const engine::Vec2 point = sprite.convertToWorldSpace(local);
            if (!area.containsPoint(point)) continue;
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    if (low.x > high.x) return {};
    return {low, {high.x - low.x, high.y - low.y}};
}

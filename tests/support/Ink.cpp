/*
 * Measures what the screen really shows, for tests of layout and legibility. Sprites are measured
 * from the pixels of their picture file and labels from their letters, both as rectangles in the
 * scene. The light measure works on a capture instead, and the check for calm captions feeds it
 * the boxes of whatever lies on top. Scene heights grow upwards while picture rows run downwards,
 * so each passage between the two turns the row around.
 */
#include "tests/support/Ink.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "tools/driver/Driver.h"
#include "tools/driver/Query.h"

namespace {

/// The file that holds a frame: the texture of its sheet for a numbered name such as "100.004.png" (the title's sheet
/// is 900/100), else the file itself.
std::string fileOf(const std::string& frame) {
    // The length is tested first, so that index 3 can be read. "100.004.png" leads to the sheet
    // "100/001.plist", and a name without a dot at that index is its own file.
    if (frame.size() <= 4 || frame[3] != '.') return frame;
    const std::string sheet = frame.substr(0, 3) + (frame.starts_with("900") ? "/100.plist" : "/001.plist");
    return engine::SpriteFrameCache::textureFile(sheet);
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
    // Starts inside out, so that the first pixel found sets both corners. If low is still beyond
    // high at the end, nothing was drawn in the area.
    engine::Vec2 low{1e9f, 1e9f};
    engine::Vec2 high{-1e9f, -1e9f};
    for (int row = 0; row < static_cast<int>(rect.size.height); ++row) {
        for (int column = 0; column < static_cast<int>(rect.size.width); ++column) {
            const int x = static_cast<int>(rect.origin.x) + column;
            const int y = static_cast<int>(rect.origin.y) + row;
            // Four bytes make a pixel, with alpha last: in a picture 10 wide, the alpha of column
            // 2 in row 1 is at 4 * 12 + 3 = 51.
            if (bitmap->pixels.at(4 * (static_cast<size_t>(y) * bitmap->width + x) + 3) < 64) continue;
            // The pixel's centre, scaled from the frame to the sprite's size: with a frame 20 high
            // on a sprite 40 high, row 0 lies at 40 - 0.5 * 2 = 39.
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

engine::Rect inkOf(const engine::Sprite& sprite) {
    return inkOf(sprite, {{-1e6f, -1e6f}, {2e6f, 2e6f}});
}

std::vector<engine::Rect> writtenLinesOf(const engine::Label& label, const std::string& font, float size) {
    const engine::Rect box = boundsOf(label);
    // The box is shared out evenly among the lines. With its top at 100 and a height of 60, the
    // last of three lines reaches from 60 down to 40.
    const float height = box.size.height / static_cast<float>(std::max(1, label.getLineCount()));
    engine::Font* letters = engine::Font::get(font, size);
    std::vector<engine::Rect> written;
    std::istringstream text(label.getString());
    int index = 0;
    for (std::string line; std::getline(text, line); ++index) {
        // The index still moves on, so a blank line keeps its space and those below it stay in
        // place.
        if (line.empty()) continue;
        float width = 0;
        for (const char32_t character : engine::decodeUtf8(line)) width += letters->advance(character);
        const float top = box.maxY() - height * static_cast<float>(index);
        written.push_back({{box.center().x - width / 2, top - height}, {width, height}});
    }
    return written;
}

int spreadOf(const engine::Bitmap& capture, const engine::Rect& box, const std::vector<engine::Rect>& covered) {
    std::vector<int> lights;
    // The box is clipped to the capture, so a caption partly off the screen reads no pixel outside
    // it.
    for (int y = std::max(0, static_cast<int>(box.origin.y)); y < std::min<int>(capture.height, box.maxY()); ++y) {
        for (int x = std::max(0, static_cast<int>(box.origin.x)); x < std::min<int>(capture.width, box.maxX()); ++x) {
            const engine::Vec2 point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (std::ranges::any_of(covered, [&](const engine::Rect& over) { return over.containsPoint(point); })) {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(capture.height - 1 - y) * capture.width + x) * 4;
            // The weights add up to 1000, so pure white gives 255.
            lights.push_back((299 * capture.pixels[at] + 587 * capture.pixels[at + 1] + 114 * capture.pixels[at + 2]) /
                             1000);
        }
    }
    // With every pixel covered there is nothing left to disturb, which counts as calm.
    if (lights.empty()) return 0;
    // The median stands for the plate, which holds while the letters fill less than half of the
    // pixels left. Lights of 30, 100, 100, 100 and 160 give a plate of 100 and a spread of 70.
    std::ranges::nth_element(lights, lights.begin() + static_cast<std::ptrdiff_t>(lights.size() / 2));
    const int plate = lights[lights.size() / 2];
    const auto [darkest, lightest] = std::ranges::minmax(lights);
    return std::max(plate - darkest, lightest - plate);
}

void expectCalmUnder(Driver& player, const engine::Node& over, const Query& below, int calm) {
    std::vector<engine::Rect> covered;
    for (const engine::Node* part : over.getChildren()) {
        // A colour layer is passed over as a dimmer: counted as a cover, it could hide the very
        // captions to be measured.
        if (dynamic_cast<const engine::LayerColor*>(part)) continue;
        // With room for outlines and the strokes that reach past a line's box.
        const engine::Rect box = boundsOf(*part);
        covered.push_back({{box.origin.x - 6, box.origin.y - 6}, {box.size.width + 12, box.size.height + 12}});
    }
    const engine::Bitmap seen = player.capture();
    int captions = 0;
    for (const engine::Node* caption : player.findAll(Query::of<engine::Label>().in(below))) {
        const engine::Rect box = boundsOf(*caption);
        const bool beside = std::ranges::any_of(covered, [&](const engine::Rect& part) { return overlap(part, box); });
        // A caption that touches no part of the upper screen cannot run through its texts, so only
        // those that do are measured.
        if (caption->getOpacity() == 0 || captionOf(*caption).empty() || !beside) continue;
        ++captions;
        EXPECT_LE(spreadOf(seen, box, covered), calm) << captionOf(*caption);
    }
    // Without this, a query that finds no caption would pass without having measured anything.
    EXPECT_GT(captions, 0) << below.description();
}

engine::Rect inkOf(const engine::Label& label) {
    const engine::Rect own = label.inkBox();
    if (own.size.width <= 0) return {};
    engine::Vec2 low{1e9f, 1e9f};
    engine::Vec2 high{-1e9f, -1e9f};
    // All four corners are carried over, since on a turned label any of them may be the outermost.
    for (const engine::Vec2 corner : {own.origin, engine::Vec2{own.maxX(), own.origin.y},
                                      engine::Vec2{own.origin.x, own.maxY()}, engine::Vec2{own.maxX(), own.maxY()}}) {
        const engine::Vec2 point = label.convertToWorldSpace(corner);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

// Edges that merely touch do not count: spans of 0 to 10 and 10 to 20 share nothing.
bool overlap(const engine::Rect& one, const engine::Rect& other) {
    return one.origin.x < other.maxX() && other.origin.x < one.maxX() && one.origin.y < other.maxY() &&
           other.origin.y < one.maxY();
}

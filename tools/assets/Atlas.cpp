/*
 * Packs pictures into one texture and describes where they lie. The constructor tries a range of
 * widths with arrange, keeps the one that needs the least area and arranges once more for it. draw
 * and frameList then work from the places and size left by that last call.
 */
#include "tools/assets/Atlas.h"

#include "tools/assets/Support.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

namespace packer {
namespace {

constexpr int kPadding = 2;
constexpr int kWidthStep = 128;
constexpr int kMaxSide = 4096;

/// The leftmost of the highest places where a box of this width can rest on the skyline.
std::pair<int, int> findRest(const std::vector<int>& skyline, int width) {
    // The start value lies below the largest sheet. If the box is wider than the skyline it is
    // returned as it is, and arrange then gives up on this width.
    std::pair<int, int> best{0, kMaxSide + 1};
    for (auto left = skyline.begin(); skyline.end() - left >= width; ++left) {
        // On level ground one step to the right cannot be higher up than the step before. For
        // heights 5, 5, 2, 2, 2 and width 3, position 1 is skipped and position 2 wins at 2.
        if (left != skyline.begin() && left[0] == left[-1]) continue;
        const int y = *std::max_element(left, left + width);
        if (y < best.second) best = {static_cast<int>(left - skyline.begin()), y};
    }
    return best;
}

std::size_t offsetOf(const engine::Bitmap& bitmap, int x, int y) {
    return static_cast<std::size_t>(y * bitmap.width + x) * 4;
}

}  // namespace

Atlas::Atlas(std::vector<engine::Bitmap> pictures, const std::string& name)
    : pictures_(std::move(pictures)), places_(pictures_.size()) {
    // Every pixel of a sheet, used or not, is decoded and held in memory.
    std::optional<std::pair<int, int>> leastAreaAndWidth;
    for (int width = kWidthStep; width <= kMaxSide; width += kWidthStep) {
        arrange(width);
        // Area comes first, so between equal areas the narrower width wins.
        const std::pair tried{width_ * height_, width};
        if (height_ <= kMaxSide) leastAreaAndWidth = std::min(tried, leastAreaAndWidth.value_or(tried));
    }
    if (!leastAreaAndWidth) throw Error(name + ": the frames do not fit into 4096 x 4096");
    // The loop leaves the places of the last width tried, so the chosen one must be arranged
    // again.
    arrange(leastAreaAndWidth->second);
}

void Atlas::arrange(int width) {
    std::vector<std::size_t> order(pictures_.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first; pictures of equal height keep their order, so the result is the same each
    // time.
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) { return pictures_[i].height; });

    std::vector<int> skyline(static_cast<std::size_t>(width));
    // Starting at 1 keeps the texture from having no size when there are no pictures.
    width_ = height_ = 1;
    for (const std::size_t i : order) {
        const int boxWidth = pictures_[i].width + 2 * kPadding;
        const auto [x, y] = findRest(skyline, boxWidth);
        const int bottom = y + pictures_[i].height + 2 * kPadding;
        width_ = std::max(width_, x + boxWidth);
        height_ = std::max(height_, bottom);
        // Leaves before the skyline is written, as x and y may be no real place here. The
        // remaining places are stale, and the constructor passes over this width because of its
        // height.
        if (height_ > kMaxSide) return;
        std::fill_n(skyline.begin() + x, boxWidth, bottom);
        places_[i] = {x + kPadding, y + kPadding, pictures_[i].width, pictures_[i].height};
    }
}

engine::Bitmap Atlas::draw() const {
    engine::Bitmap texture{width_, height_, {}};
    texture.pixels.resize(offsetOf(texture, 0, height_));
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const engine::Bitmap& picture = pictures_[i];
        for (int y = -kPadding; y < picture.height + kPadding; ++y) {
            for (int x = -kPadding; x < picture.width + kPadding; ++x) {
                // Clamping repeats the edge: for a picture 10 wide, x = -2 reads column 0 and x =
                // 11 reads column 9. The border has to match the padding that arrange reserved, or
                // neighbours would overwrite each other.
                const std::size_t from =
                    offsetOf(picture, std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
                std::memcpy(&texture.pixels[offsetOf(texture, places_[i].x + x, places_[i].y + y)],
                            &picture.pixels[from], 4);
            }
        }
    }
    return texture;
}

std::string Atlas::frameList(const std::string& textureName, const std::vector<std::string>& frameNames) const {
    std::string text = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>texture</key><string>{}</string>\n<key>frames</key><dict>\n",
        textureName);
    // Names are matched to places by index, so they must come in the order of the pictures and be
    // at least as many.
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const auto [x, y, width, height] = places_[i];
        text += fmt::format(
            "<key>{}</key><dict><key>x</key><integer>{}</integer><key>y</key><integer>{}</integer>"
            "<key>width</key><integer>{}</integer><key>height</key><integer>{}</integer></dict>\n",
            frameNames[i], x, y, width, height);
    }
    return text + "</dict>\n</dict></plist>\n";
}

}  // namespace packer

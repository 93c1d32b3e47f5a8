/*
 * Sorts a bitmap's pixels into square cells once, in the constructor, and answers later questions
 * from those cells alone. A question's box first becomes a range of cells; the white test scans
 * that range, while the lists of boxes are built band by band and remembered by range. The pixels
 * are not read again, so a later change to them would not show here.
 */
#include "platform/render/Coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr int kCell = 8;
/// Each box costs two triangles, so a picture is cut into only so many bands, and a narrow gap is drawn over.
constexpr int kMostBands = 8;
constexpr int kLeastBandRows = 3;
constexpr int kLeastGap = 6;

/// The bits that any of some pixels has, and those that all of them have.
struct Bits {
    std::uint32_t any = 0;
    std::uint32_t all = ~0U;

    // Alpha is the fourth byte in memory, so it is read as a byte: a shift would depend on the
    // machine's byte order.
    bool isOpaque() const { return reinterpret_cast<const std::uint8_t*>(&all)[3] == 255; }
    bool isWhite() const { return all == ~0U; }
};

/// Filtering reads one pixel beyond a cell's edge.
std::pair<int, int> reachOf(int cell, int length) {
    return {std::max(cell * kCell - 1, 0), std::min((cell + 1) * kCell + 1, length)};
}

Bits bitsOf(const Bitmap& bitmap, int column, int row) {
    const auto [left, right] = reachOf(column, bitmap.width);
    const auto [top, bottom] = reachOf(row, bitmap.height);
    Bits bits;
    for (std::ptrdiff_t y = top; y < bottom; ++y) {
        const std::uint8_t* line = bitmap.pixels.data() + y * bitmap.width * 4;
        for (std::ptrdiff_t x = left; x < right; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, line + x * 4, sizeof pixel);
            bits.any |= pixel;
            bits.all &= pixel;
        }
        // The cell is now neither clear nor opaque, and further pixels only add bits to `any` and
        // take them from `all`, so it stays Mixed.
        if (bits.any != 0 && !bits.isOpaque()) break;
    }
    return bits;
}

}  // namespace

Coverage::Coverage(const Bitmap& bitmap)
    : columns_((bitmap.width + kCell - 1) / kCell), rows_((bitmap.height + kCell - 1) / kCell) {
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const Bits bits = bitsOf(bitmap, column, row);
            cells_.push_back(bits.any == 0     ? Cell::Clear
                             : bits.isWhite()  ? Cell::White
                             : bits.isOpaque() ? Cell::Solid
                                               : Cell::Mixed);
        }
    }
}

Coverage::Range Coverage::rangeOf(const Box& source) const {
    const auto within = [](float cell, int cells) { return std::clamp(static_cast<int>(cell), 0, cells); };
    // Rounds outward, so that cells touched only in part count: 10 to 20 pixels gives cells 1 up
    // to 3, which is pixels 8 to 24.
    return {within(source.x0 / kCell, columns_), within(source.y0 / kCell, rows_),
            within(std::ceil(source.x1 / kCell), columns_), within(std::ceil(source.y1 / kCell), rows_)};
}

const Coverage::Parts& Coverage::partsOf(const Box& source) {
    const Range range = rangeOf(source);
    // Boxes that touch the same cells share an entry. Map entries do not move, so a returned
    // reference survives later insertions.
    const auto [entry, isNew] = known_.try_emplace(range);
    if (isNew) entry->second = {gather(range, Cell::Mixed), gather(range, Cell::Solid)};
    return entry->second;
}

bool Coverage::isWhite(const Box& source) const {
    const auto [left, top, right, bottom] = rangeOf(source);
    // Without this, an empty range would pass as white, having no cell that fails.
    if (left >= right || top >= bottom) return false;
    for (int row = top; row < bottom; ++row) {
        const auto first = cells_.begin() + row * columns_;
        if (!std::all_of(first + left, first + right, [](Cell cell) { return cell == Cell::White; })) return false;
    }
    return true;
}

std::vector<bool> Coverage::columnsOf(const Range& band, Cell least) const {
    const auto [left, top, right, bottom] = band;
    const int needed = least == Cell::Solid ? bottom - top : 1;
    std::vector<bool> belongs(right - left);
    for (int column = left, previous = -kLeastGap - 1; column < right; ++column) {
        int found = 0;
        for (int row = top; row < bottom; ++row) found += cells_[row * columns_ + column] >= least;
        if (found < needed) continue;
        // Columns 3 and 9 are joined over the five clear ones between, but 3 and 10 are not. Solid
        // columns are never joined, since the gap is not known to be opaque.
        const bool bridges = least == Cell::Mixed && column - previous <= kLeastGap;
        for (int filled = bridges ? previous : column; filled <= column; ++filled) belongs[filled - left] = true;
        previous = column;
    }
    return belongs;
}

std::vector<Box> Coverage::gather(const Range& range, Cell least) const {
    const auto [left, top, right, bottom] = range;
    // 40 rows give 8 bands of 5; 10 rows would give bands of 2, so the least of 3 applies and the
    // last band has 1.
    const int bandRows = std::max((bottom - top + kMostBands - 1) / kMostBands, kLeastBandRows);
    std::vector<Box> boxes;
    for (int row = top; row < bottom; row += bandRows) {
        const int end = std::min(row + bandRows, bottom);
        const std::vector<bool> belongs = columnsOf({left, row, right, end}, least);
        for (auto run = belongs.begin(); (run = std::find(run, belongs.end(), true)) != belongs.end();) {
            const auto start = std::exchange(run, std::find(run, belongs.end(), false));
            const Box box = Box::between({(left + (start - belongs.begin())) * kCell, row * kCell},
                                         {(left + (run - belongs.begin())) * kCell, end * kCell});
            // Joins a box to one directly above with the same sides, so a plain rectangle ends as
            // one box, not one for each band.
            const auto above = std::ranges::find_if(boxes, [&](const Box& other) {
                return other.y1 == box.y0 && other.x0 == box.x0 && other.x1 == box.x1;
            });
            if (above == boxes.end()) {
                boxes.push_back(box);
            } else {
                above->y1 = box.y1;
            }
        }
    }
    return boxes;
}

}  // namespace engine

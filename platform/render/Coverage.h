#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/Box.h"
#include "platform/render/TextureFile.h"

namespace engine {

/// A coarse map of where a picture is clear and where it is opaque. A software renderer pays for every pixel that it
/// is given, so it is spared the clear ones, and those that opaque ones hide.
class Coverage final {
public:
    /// In pixels from the top left. The boxes of one list do not overlap, and may reach beyond the part asked for.
    struct Parts {
        std::vector<Box> inked;  ///< Outside these, all is clear.
        std::vector<Box> solid;  ///< Inside these, all is opaque.
    };

    explicit Coverage(const Bitmap& bitmap);

    const Parts& partsOf(const Box& source);
    /// Whether every pixel of the box, and those beside it that smoothing reads, is opaque white: then a tint alone
    /// draws the same as the picture under it.
    bool isWhite(const Box& source) const;

private:
    enum class Cell : std::uint8_t { Clear, Mixed, Solid, White };
    /// The first column and row of cells, and those after the last.
    using Range = std::array<int, 4>;

    Range rangeOf(const Box& source) const;

    std::vector<Box> gather(const Range& range, Cell least) const;
    /// Which columns of a band of rows belong to the boxes of that kind.
    std::vector<bool> columnsOf(const Range& band, Cell least) const;

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    std::map<Range, Parts> known_;
};

}  // namespace engine

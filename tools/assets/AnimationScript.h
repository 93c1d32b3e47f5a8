#pragma once

#include "tools/assets/Support.h"

namespace packer {

/// An ".anim" file and those that it uses, as read (see docs/animations.md).
struct AnimationScript {
    struct Line {
        std::vector<std::string> words;
        std::string place;
    };

    /// A "define" or an "animation": its heading and the lines up to "end".
    struct Block {
        Line heading;
        std::vector<Line> lines;
    };

    struct Cell {
        fs::path source;
        Parameters parameters;
    };

    Parameters parameters;
    std::map<std::string, Cell> cells;
    std::map<std::string, Block> definitions;
    std::vector<Block> animations;
    /// Every line read, as the recipe for the cache.
    std::string text;

    void read(const fs::path& file, const fs::path& content);
};

}  // namespace packer

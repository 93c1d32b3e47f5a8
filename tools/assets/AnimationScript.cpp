/*
 * Reads a script and those it uses into one set of parameters, cells, definitions and animations.
 * Lines inside a block are stored as words until "end"; the others take effect at once, so a later
 * set, cell or define of the same name replaces the earlier one.
 */
#include "tools/assets/AnimationScript.h"

#include <optional>

#include "tools/assets/Manifest.h"

namespace packer {

void AnimationScript::read(const fs::path& file, const fs::path& content) {
    text += readFile(file);
    // Belongs to this call, so a block must end in the file where it began.
    std::optional<Block> open;
    forEachLine(file, [&](const std::vector<std::string>& words, const std::string& place) {
        const std::string& keyword = words[0];
        if (open && keyword != "end") {
            open->lines.push_back({words, place});
        } else if (open) {
            const auto& heading = open->heading.words;
            (heading[0] == "define" ? definitions[heading[1]] : animations.emplace_back()) = *open;
            open.reset();
        } else if ((keyword == "define" && words.size() >= 2) || (keyword == "animation" && words.size() >= 3)) {
            open = Block{{words, place}, {}};
        } else if (keyword == "cell" && words.size() >= 3) {
            cells[words[1]] = {findSource(words[2], file, content), parseParameters(words, 3)};
        } else if (keyword == "use" && words.size() == 2) {
            // Fills the same members, so lines further down here can replace what the used file
            // sets.
            read(findSource(words[1], file, content), content);
        } else if (keyword == "set") {
            for (const auto& [key, value] : parseParameters(words, 1)) parameters[key] = value;
        } else {
            throw Error("expected use, set, cell, define or animation");
        }
    });
    if (open) throw Error(open->heading.place + ": no \"end\" follows");
}

}  // namespace packer

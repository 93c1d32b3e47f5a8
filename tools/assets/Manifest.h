#pragma once

#include "tools/assets/Support.h"

namespace packer {

/// One line of a manifest: a name that the game asks for, and what it is made from.
struct Entry {
    std::string name;
    fs::path source;
    Parameters parameters;
    std::string place;            ///< "file:line", for messages.
    std::vector<fs::path> roots;  ///< The folders of the build that get the file; none for a frame of a sheet.
};

/// A texture and its frame list; it holds every entry whose name fits the pattern.
struct Sheet {
    std::string frameList;
    std::string texture;
    std::string pattern;
    std::vector<std::size_t> frames;  ///< Indices of entries.
};

/// Everything that the "*.manifest" files under the content folder ask for.
struct Manifest {
    std::vector<Entry> entries;
    std::vector<Sheet> sheets;

    static Manifest read(const fs::path& content);
};

inline constexpr std::string_view kPackageImages = "package/images";

/// Finds a file named in another: beside that one, else under content/art.
fs::path findSource(const std::string& name, const fs::path& namedIn, const fs::path& content);

}  // namespace packer

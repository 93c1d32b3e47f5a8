#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace engine {

/// The package, the writable directory, and the lookup of names in them. Reading is safe on any thread.
class Files final {
public:
    /// Names both roots and makes the writable one. False when it cannot be written to.
    static bool setRoots(const std::string& package, const std::string& writable);
    /// $XDG_DATA_HOME/name, or ~/.local/share/name.
    static std::string defaultWritablePath(const std::string& name);
    /// Absolute, and ends in "/".
    static std::string getWritablePath();

    /// Relative entries lie inside the package. The package root is always tried last.
    static void setSearchPaths(const std::vector<std::string>& paths);
    /// The absolute path of an existing file, or the empty text. An absolute name is not searched for.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name) { return !fullPath(name).empty(); }

    /// The bytes of the file that `fullPath` finds.
    static std::optional<std::string> read(const std::string& name);

    // The rest take absolute paths.

    /// Writes aside, syncs and renames, owner-only. On failure the old file stays.
    static bool write(const std::string& path, std::string_view bytes);
    static bool remove(const std::string& path);
    static bool isDirectory(const std::string& path);
    static bool createDirectory(const std::string& path);
    /// Removes the directory with all that it holds.
    static bool removeDirectory(const std::string& path);

    /// The root dictionary of an XML property list; empty when the file is missing or damaged.
    static ValueMap readPropertyList(const std::string& name);
    static bool writePropertyList(const std::string& path, const ValueMap& dictionary);
};

}  // namespace engine

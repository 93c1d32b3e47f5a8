/*
 * Indexes a directory tree once, in the constructor, and then answers from two maps, one from path
 * to stamp and one from digest to path. Only read() goes back to the disk.
 */
#include "server/content/Resources.h"

#include <fmt/core.h>

#include "common/Wire.h"
#include "server/Files.h"

namespace server {

Resources::Resources(std::filesystem::path directory, const common::Settings& settings)
    : directory_(std::move(directory)) {
    // A missing directory is no error: both maps just stay empty.
    if (!std::filesystem::is_directory(directory_)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_)) {
        if (!entry.is_regular_file()) continue;
        // Forward slashes on every platform, since list() matches on them.
        const std::string path = entry.path().lexically_relative(directory_).generic_string();
        stamps_[path] = fmt::format("{}@{}", entry.file_size(), entry.last_write_time().time_since_epoch().count());
        pathsByDigest_[common::resourceFileDigest(settings, path)] = path;
    }
}

std::vector<std::string> Resources::list(const std::string& folder) const {
    std::vector<std::string> paths;
    for (const auto& [path, stamp] : stamps_) {
        // The added slash keeps the folder "a" from matching "ab/c".
        if (path.starts_with(folder + "/")) paths.push_back(path);
    }
    return paths;
}

const std::string* Resources::pathOf(const std::string& digest) const {
    const auto found = pathsByDigest_.find(digest);
    return found == pathsByDigest_.end() ? nullptr : &found->second;
}

std::optional<std::string> Resources::read(const std::string& path) const {
    return readFile(directory_ / path);
}

}  // namespace server

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Settings.h"

namespace server {

/// The downloadable files, as they were at start. A client names one by a digest, which is only a key into them.
class Resources final {
public:
    Resources(std::filesystem::path directory, const common::Settings& settings);

    /// Every relative path, with a stamp that changes when the file does.
    const std::map<std::string, std::string>& stamps() const { return stamps_; }
    /// The paths in a folder and in those below it.
    std::vector<std::string> list(const std::string& folder) const;
    /// The path that a digest stands for, or null.
    const std::string* pathOf(const std::string& digest) const;
    /// The bytes of a file that pathOf() has named.
    std::optional<std::string> read(const std::string& path) const;

private:
    std::filesystem::path directory_;
    std::map<std::string, std::string> stamps_;
    std::map<std::string, std::string> pathsByDigest_;
};

}  // namespace server

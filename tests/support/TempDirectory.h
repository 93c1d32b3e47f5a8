/*
 * Ties a directory on disk to the life of one object, from mkdtemp in the constructor to a
 * recursive removal in the destructor.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A fresh directory that goes, with all that it holds, when the object does.
class TempDirectory final {
public:
    TempDirectory() : TempDirectory(std::filesystem::temp_directory_path()) {}
    explicit TempDirectory(const std::filesystem::path& parent) {
        std::string pattern = parent / "varnoth-XXXXXX";
        // mkdtemp writes the chosen name over the six X's in place, so the path is taken from the
        // string only afterwards. The parent has to exist already.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TempDirectory() {
        // With an error code remove_all does not throw for a failed removal, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

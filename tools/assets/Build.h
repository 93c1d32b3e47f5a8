#pragma once

#include "tools/assets/Manifest.h"
#include "tools/assets/Workshop.h"

#include <mutex>
#include <set>

namespace packer {

/// One run of the packer: brings "package" and "resources" under the output folder up to date.
class Build final {
public:
    Build(const Manifest& manifest, const Workshop& workshop, fs::path out);

    /// Makes all that can be made, and returns what went wrong with the rest.
    std::vector<std::string> run();

private:
    void makeEntry(std::size_t index);
    std::string makeFile(const Entry& entry) const;
    void makeSheet(const Sheet& sheet);
    void deliver(const fs::path& file, const std::string& bytes);
    void removeLeftovers() const;

    const Manifest& manifest_;
    const Workshop& workshop_;
    fs::path out_;
    std::vector<std::string> frameDrawings_;  ///< By entry; empty for a file, or for a frame that failed.
    std::mutex mutex_;
    std::set<fs::path> delivered_;
};

}  // namespace packer

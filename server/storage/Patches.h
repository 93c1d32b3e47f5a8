#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

/// Which downloadable file changed in which patch. A new file needs no patch: clients fetch what they lack.
class Patches final {
public:
    explicit Patches(Database& database) : database_(database) {}

    /// Compares the files' stamps with those of the last start, and makes one patch of the changes.
    void takeStock(const std::map<std::string, std::string>& stamps);
    /// Makes a patch of one file.
    void announce(const std::string& path);

    /// The newest patch. It always holds a file, or a client behind it would be sent to the title for ever. Every
    /// reply carries it, so it is read once and remembered until a patch is made or a transaction is undone.
    int version();
    std::vector<std::string> changedSince(int version);

private:
    Database& database_;
    std::optional<int> version_;
    std::uint64_t undoings_ = 0;
};

}  // namespace server

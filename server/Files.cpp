/*
 * Reads a whole file byte for byte; an empty one gives an empty string, not nothing.
 */
#include "server/Files.h"

#include <fstream>
#include <sstream>

namespace server {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

}  // namespace server

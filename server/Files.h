#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace server {

/// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace server

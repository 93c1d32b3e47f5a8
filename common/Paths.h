#pragma once

#include <filesystem>
#include <string>

namespace common {

/// The checkout that this program was built from: config/ and content/ are under it.
std::filesystem::path sourceDirectory();

/// The build folder: bin/, package/, resources/ and shots/ are under it.
std::filesystem::path buildDirectory();

std::string programVersion();

}  // namespace common

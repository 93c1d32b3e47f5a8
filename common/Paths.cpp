/*
 * Hands out two directories and a version that the build fixes through macros.
 */
#include "common/Paths.h"

namespace common {

std::filesystem::path sourceDirectory() {
    return VARNOTH_SOURCE_DIR;
}

std::filesystem::path buildDirectory() {
    return VARNOTH_BUILD_DIR;
}

std::string programVersion() {
    return VARNOTH_VERSION;
}

}  // namespace common

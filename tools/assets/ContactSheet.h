#pragma once

#include "tools/assets/Manifest.h"
#include "tools/assets/Workshop.h"

namespace packer {

/// A PNG that shows, with name and size, each picture whose name, source or manifest fits a pattern. A pattern that
/// fits none may be the path of a drawing. Pictures larger than `cell` are scaled down; an animation is a row of
/// frames.
std::string drawContactSheet(const Manifest& manifest, const Workshop& workshop,
                             const std::vector<std::string>& patterns, int cell);

}  // namespace packer

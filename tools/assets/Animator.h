#pragma once

#include "tools/assets/Manifest.h"
#include "tools/assets/Workshop.h"

namespace packer {

/// The ".ssbp" file of an ".anim" script: every part's pose at every frame, and one texture of the cells in use.
std::string makeAnimationFile(const Entry& entry, const Workshop& workshop);

}  // namespace packer

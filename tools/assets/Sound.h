#pragma once

#include "tools/assets/Manifest.h"
#include "tools/assets/Workshop.h"

namespace packer {

/// The Ogg file of an ".abc" tune: it loops after the parameter "seconds", and what rings on is laid over its start.
std::string makeMusic(const Entry& entry, const Workshop& workshop);

/// The Ogg file of an ".sfx" recipe (see docs/art.md).
std::string makeSoundEffect(const Entry& entry, const Workshop& workshop);

}  // namespace packer

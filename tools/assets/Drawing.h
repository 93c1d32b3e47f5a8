#pragma once

#include "tools/assets/Support.h"

namespace packer {

/// Turns a source drawing into plain SVG that stands alone: parameters filled in, <repeat>, <embed> and if= carried
/// out, the kits' definitions copied in, and the parameters "crop" and "size" applied (see docs/art.md).
std::string composeDrawing(const fs::path& source, const Parameters& parameters, const fs::path& content);

}  // namespace packer

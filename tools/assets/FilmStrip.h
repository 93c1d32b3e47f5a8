#pragma once

#include "platform/animation/AnimationFile.h"
#include "platform/render/TextureFile.h"

namespace packer {

/// Ten evenly spaced frames of an animation, side by side, each showing the middle of the screen.
engine::Bitmap drawFilmStrip(const engine::AnimationFile::Animation& animation, const engine::Bitmap& texture);

}  // namespace packer

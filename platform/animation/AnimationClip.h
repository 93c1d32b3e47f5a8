#pragma once

#include "platform/animation/AnimationFile.h"
#include "platform/render/Texture.h"

namespace engine {

/// One animation, ready to be played.
struct AnimationClip {
    AnimationFile::Animation animation;
    RefPtr<Texture> texture;
};

}  // namespace engine

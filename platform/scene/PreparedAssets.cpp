#include "platform/scene/PreparedAssets.h"

#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/Audio.h"

namespace engine {

PreparedAssets::PreparedAssets(const Assets& assets) : pictures_(assets.pictures) {
    AnimationLibrary::prepare(assets.animations);
    Audio::prepareEffects(assets.effects);
}

}  // namespace engine

/*
 * Construction starts the loading and keeps the animation and effect names, which isReady checks
 * anew on each call; pictures and sheets are left to the PreparedTextures member.
 */
#include "platform/scene/PreparedAssets.h"

#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/Audio.h"

namespace engine {

PreparedAssets::PreparedAssets(const Assets& assets)
    : pictures_(assets.pictures, assets.sheets), animations_(assets.animations), effects_(assets.effects) {
    AnimationLibrary::prepare(assets.animations);
    Audio::prepareEffects(assets.effects);
}

bool PreparedAssets::isReady() const {
    return pictures_.isReady() && AnimationLibrary::isPrepared(animations_) && Audio::areEffectsPrepared(effects_);
}

}  // namespace engine

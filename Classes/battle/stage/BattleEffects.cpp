#include "Classes/battle/stage/BattleEffects.h"

#include "Classes/battle/BattleLayout.h"
#include "platform/animation/AnimationLibrary.h"

void loadBattleEffects() {
    for (const char* file : {"ef_at_00.ssbp", "006/ef_ui_01.ssbp", "006/ef_pl_00.ssbp"}) AnimationLibrary::add(file);
}

AnimationPlayer* makePlayer(const BattleEffect& effect) {
    return AnimationPlayer::create(effect.data, effect.animation);
}

AnimationPlayer* playBanner(Node* scene, const BattleEffect& effect) {
    return addNode(scene, makePlayer(effect), at::centre().z(BattleZ::Banner).tag(BattleTag::Banner));
}

Action shake(Vec2 reach) {
    const Action back = act::moveBy(0.08, reach * -2);
    const Action half = act::moveBy(0.04, reach);
    return act::seq(half, back, act::moveBy(0.08, reach * 2), back, half);
}

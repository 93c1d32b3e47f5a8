/*
 * Lists and registers the battle's shared animation files, and builds players and a shaking
 * movement for the scene.
 */
#include "Classes/battle/stage/BattleEffects.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/model/ContentFolders.h"
#include "platform/animation/AnimationLibrary.h"

std::vector<std::string> battleEffectFiles() {
    return {"ef_at_00.ssbp", "006/ef_ui_01.ssbp", "006/ef_pl_00.ssbp"};
}

void loadBattleEffects() {
    for (const std::string& file : battleEffectFiles()) AnimationLibrary::add(file);
}

std::string skillEffectFile(const ZqMstSkill& skill) {
    return fmt::format("{}/{}.ssbp", Folder::Effects, skill.effectFile);
}

AnimationPlayer* makePlayer(const BattleEffect& effect) {
    return AnimationPlayer::create(effect.data, effect.animation);
}

AnimationPlayer* playBanner(Node* scene, const BattleEffect& effect) {
    return addNode(scene, makePlayer(effect), at::centre().z(BattleZ::Banner).tag(BattleTag::Banner));
}

// The moves cancel out: a reach of 10 goes to 10, -10, 10, -10 and back to 0 in 0.32 seconds.
// Their sum has to stay zero, or the shaken node ends displaced.
Action shake(Vec2 reach) {
    const Action back = act::moveBy(0.08, reach * -2);
    const Action half = act::moveBy(0.04, reach);
    return act::seq(half, back, act::moveBy(0.08, reach * 2), back, half);
}

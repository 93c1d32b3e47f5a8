#pragma once

#include <string>
#include <vector>

#include "Classes/Engine.h"
#include "Classes/model/master/ZqMstSkill.h"
#include "platform/animation/AnimationPlayer.h"

/// One of the battle's own animations, as opposed to a skill's.
struct BattleEffect {
    const char* data;
    const char* animation;
};

inline constexpr BattleEffect kNormalAttack{"ef_at_00", "ef_at_00_001/at_00_001"};
inline constexpr BattleEffect kBossWarning{"ef_ui_01", "ef_ui_01_220/ui_01_220"};
inline constexpr BattleEffect kQuestClear{"ef_ui_01", "ef_ui_01_221/ui_01_221"};
inline constexpr BattleEffect kBossDeath{"ef_ui_01", "ef_ui_01_222/ui_01_222"};
inline constexpr BattleEffect kPartyFallen{"ef_ui_01", "ef_ui_01_224/ui_01_224"};
inline constexpr BattleEffect kMemberHit{"ef_pl_00", "ef_pl_00_301/pl_00_301"};
inline constexpr BattleEffect kMemberHealed{"ef_pl_00", "ef_pl_00_311/pl_00_311"};
inline constexpr BattleEffect kEnemyHealed{"ef_pl_00", "ef_pl_00_312/pl_00_312"};
inline constexpr BattleEffect kRevival{"ef_pl_00", "ef_pl_00_313/pl_00_313"};
inline constexpr BattleEffect kBuffed{"ef_pl_00", "ef_pl_00_321/pl_00_321"};
inline constexpr BattleEffect kDebuffed{"ef_pl_00", "ef_pl_00_323/pl_00_323"};

/// The files of all of the above.
std::vector<std::string> battleEffectFiles();
/// Registers the data of all of the above.
void loadBattleEffects();
/// The file of a skill's own animation data.
std::string skillEffectFile(const ZqMstSkill& skill);
AnimationPlayer* makePlayer(const BattleEffect& effect);
/// Plays an effect over the middle of the battle scene.
AnimationPlayer* playBanner(Node* scene, const BattleEffect& effect);

/// Swings that far to either side, twice, and ends where it began.
Action shake(Vec2 reach);

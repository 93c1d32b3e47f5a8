#pragma once

#include <span>

/// How creatures and players grow. The client previews these results and the server decides them, so both must
/// round alike: the arithmetic is single precision in the written order, except where it says otherwise.
namespace common {

inline constexpr int kMaxLevel = 100;
inline constexpr int kMaxLimitBreaks = 12;
inline constexpr int kMaxOverClocks = 3;
inline constexpr int kMaxSkillLevel = 3;
inline constexpr int kMaxFusionMaterials = 10;
inline constexpr int kUnitCount = 5;
inline constexpr int kUnitSize = 3;
inline constexpr int kSecondsPerStamina = 300;
inline constexpr int kSecondsPerDay = 86400;

/// Truncates toward zero. Unlike a cast it is defined for every value: it saturates, and NaN gives 0.
int truncate(double value);

// A creature's stats from its species' base value.
int creatureHp(int base, int level, int overClocks);
int creatureAttack(int base, int level, int overClocks);
int creatureDefence(int base, int level, int overClocks);
int creatureSp(int base, int level, int overClocks);

/// The SP that a skill takes from a slot of that level.
int skillSpCost(int baseCost, int slotLevel);

/// All the experience that it takes to leave `level`, for a species' growth factor.
int levelCurve(int growth, int level);
/// The experience between `level` and the next.
int expToNextLevel(int growth, int level);
/// What a creature is worth as fusion material; `exp` is its experience within its level.
int materialExp(int growth, int level, int exp);

/// A level, and the experience gathered within it.
struct LevelProgress {
    int level = 1;
    int exp = 0;
};
/// Adds experience. At `cap` what is left over is lost.
LevelProgress gainExp(int growth, LevelProgress from, int gain, int cap);

struct FusionMaterial {
    int exp = 0;  ///< Its materialExp.
    bool sameElement = false;
};
/// The experience that a fusion gives. The order of the materials counts, as the sum is cut after each.
int fusionGain(std::span<const FusionMaterial> materials);

/// The level cap after that many limit breaks.
int levelCap(int limitBreaks);
/// How many limit breaks a rarity allows.
int maxLimitBreaks(int rarity);
/// The count at which the current stage of limit breaks ends; one request never goes past it.
int limitBreakStop(int limitBreaks);
/// The item of which each step of the current stage takes one.
int limitBreakItem(int limitBreaks);

int maxStamina(int rank);
/// The experience between `rank` and the next.
int rankUpExp(int rank);

/// The number of the game day, which begins at 04:00 in Japan.
int gameDay(long long time);

}  // namespace common

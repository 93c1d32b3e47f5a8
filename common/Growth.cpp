/*
 * Computes stats, costs, experience and limits from the arguments alone, with no shared state. HP,
 * attack and defence share one formula in stat, while SP has its own. Experience rests on
 * levelCurve: the difference between two of its values is the price of a level, and gainExp spends
 * experience against those prices.
 */
#include "common/Growth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common {
namespace {

constexpr int kLimitBreaksPerStage = 4;
constexpr int kFirstLimitBreakItem = 3001;
constexpr int kGameDayOffset = 18000;

float single(int value) {
    return static_cast<float>(value);
}

// Cuts twice: first the value by level, then the over-clock bonus taken from that cut value. HP
// for base 100 at level 10 is 545 + 215 = 760; one over-clock adds 68.4, cut to 68, which makes
// 828.
int stat(int base, int level, int overClocks, float flat, float perLevel, float perOverClock) {
    const int value = truncate(single(base) * flat + (single(base) * single(level)) * perLevel);
    if (overClocks <= 0) return value;
    return truncate(static_cast<double>(value) + truncate(single(value) * (single(overClocks) * perOverClock)));
}

/// 0, 1 or 2.
int limitBreakStage(int limitBreaks) {
    // Clamped to 11, so that a full count of 12 stays in the last stage: 0 to 3 give 0, 4 to 7
    // give 1, and 8 or more give 2.
    return std::clamp(limitBreaks, 0, kMaxLimitBreaks - 1) / kLimitBreaksPerStage;
}

}  // namespace

int truncate(double value) {
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int creatureHp(int base, int level, int overClocks) {
    return stat(base, level, overClocks, 5.45f, 0.215f, 0.09f);
}

int creatureAttack(int base, int level, int overClocks) {
    return stat(base, level, overClocks, 3.72f, 0.085f, 0.08f);
}

int creatureDefence(int base, int level, int overClocks) {
    return stat(base, level, overClocks, 3.45f, 0.079f, 0.08f);
}

int creatureSp(int base, int level, int overClocks) {
    const float plain = single(base) * 0.19f + (single(base) * single(level)) * 0.012f;
    // Unlike stat, this cuts only once, at the end: base 100 at level 10 is 31, and one over-clock
    // makes it 34.1, so 34.
    return truncate((single(overClocks) * 0.1f + 1.0f) * plain);
}

int skillSpCost(int baseCost, int slotLevel) {
    // A slot level outside 1 to 3 takes the full cost. A cost of 30 in a level 3 slot is 25.5, cut
    // to 25.
    const float factor = slotLevel == 1 ? 0.96f : slotLevel == 2 ? 0.92f : slotLevel == 3 ? 0.85f : 1.0f;
    return truncate(single(baseCost) * factor);
}

int levelCurve(int growth, int level) {
    if (level <= 0) return 0;
    // The quotient is single precision; the power, the product and the sum are double.
    const double quotient = single(level) * 50.0f / 49.0f;
    // Adding 0.5 before the cut rounds to the nearest: growth 1 at level 49 has the quotient 50
    // and gives 17677.67, so 17678.
    return truncate(growth * std::pow(quotient, 2.5) + 0.5);
}

int expToNextLevel(int growth, int level) {
    return level <= 0 ? 0 : levelCurve(growth, level) - levelCurve(growth, level - 1);
}

int materialExp(int growth, int level, int exp) {
    return truncate(static_cast<double>(levelCurve(growth, level)) + exp);
}

LevelProgress gainExp(int growth, LevelProgress from, int gain, int cap) {
    int exp = truncate(static_cast<double>(from.exp) + gain);
    // The levels below 0 cost nothing, and counting up through them could take minutes.
    int level = std::max(from.level, 0);
    // Each pass pays for one level and stops at the first that exp cannot cover. A start at or
    // above the cap skips the loop and keeps its level, with 0 experience.
    for (; level < cap; ++level) {
        const int need = expToNextLevel(growth, level);
        if (exp < need) return {level, exp};
        exp = truncate(static_cast<double>(exp) - need);
    }
    return {level, 0};
}

int fusionGain(std::span<const FusionMaterial> materials) {
    int sum = 0;
    for (const FusionMaterial& material : materials) {
        const float share = material.sameElement ? single(material.exp) * 1.2f : single(material.exp);
        sum = truncate(single(sum) + share);
    }
    return truncate(single(sum) * 0.7f);
}

int levelCap(int limitBreaks) {
    // Each break adds 5 to the first cap of 30, so 11 breaks give 85; the twelfth jumps to 100.
    return limitBreaks >= kMaxLimitBreaks ? kMaxLevel : truncate(5.0 * limitBreaks + 30);
}

int maxLimitBreaks(int rarity) {
    // Rarity 3 or less allows none, 4 allows 4, 5 allows 8, and 6 or more allows 12.
    return (std::clamp(rarity, 3, 6) - 3) * kLimitBreaksPerStage;
}

int limitBreakStop(int limitBreaks) {
    return (limitBreakStage(limitBreaks) + 1) * kLimitBreaksPerStage;
}

int limitBreakItem(int limitBreaks) {
    return kFirstLimitBreakItem + limitBreakStage(limitBreaks);
}

int maxStamina(int rank) {
    // Rank 1 has 20, and from rank 80 on it stays at 99.
    return std::min(rank, 80) + 19;
}

int rankUpExp(int rank) {
    return truncate(4.0 * rank * rank);
}

int gameDay(long long time) {
    // Japan is nine hours ahead of UTC and the day starts at four, so the shift is five hours: the
    // number changes at 19:00 UTC.
    return static_cast<int>((time + kGameDayOffset) / kSecondsPerDay);
}

}  // namespace common

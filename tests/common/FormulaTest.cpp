// The figures here were worked out in Python, rounding to single precision after each step.

#include <gtest/gtest.h>

#include <climits>

#include "common/Growth.h"
#include "common/Prices.h"

using namespace common;

TEST(Formulas, StatsMatchKnownAnswers) {
    // The single-precision steps are part of the result, so rewriting a formula in double, or
    // merging its steps, can move a figure by one.
    const struct {
        int base, level, overClocks, hp, attack, defence, sp;
    } cases[] = {
        {100, 1, 0, 566, 380, 352, 20},      {100, 1, 1, 616, 410, 380, 22}, {437, 100, 3, 14956, 6621, 6149, 789},
        {325, 2, 0, 1910, 1264, 1172, 69},    // Double precision would give 1911 HP.
        {200, 55, 3, 4387, 2081, 1933, 220},  // And here 221 SP.
    };
    for (const auto& c : cases) {
        EXPECT_EQ(creatureHp(c.base, c.level, c.overClocks), c.hp);
        EXPECT_EQ(creatureAttack(c.base, c.level, c.overClocks), c.attack);
        EXPECT_EQ(creatureDefence(c.base, c.level, c.overClocks), c.defence);
        EXPECT_EQ(creatureSp(c.base, c.level, c.overClocks), c.sp);
    }
}

// The curve holds totals and not the cost of one level: 595 at level 2 includes the 105 of level
// 1. Levels below the start give 0, and a total too large for an int stays at INT_MAX.
TEST(Formulas, LevelCurveMixesPrecisions) {
    EXPECT_EQ(levelCurve(100, -1), 0);
    EXPECT_EQ(levelCurve(100, 1), 105);
    EXPECT_EQ(levelCurve(100, 2), 595);
    EXPECT_EQ(levelCurve(100, 10), 33261);
    EXPECT_EQ(levelCurve(1500, 99), 153855867);  // All in double it would end in 5.
    EXPECT_EQ(levelCurve(INT_MAX, 100), INT_MAX);
}

TEST(Formulas, ExperienceCarriesOverAndStopsAtTheCap) {
    // From level 1, 700 pays 105 for level 2 and 595 - 105 = 490 for level 3, which leaves 105.
    // Reaching the cap discards the rest, so exp is 0 there. The INT_MAX gain starts from 9 exp,
    // so a plain int sum would overflow.
    const struct {
        LevelProgress from;
        int gain, level, exp;
    } cases[] = {{{1, 0}, 104, 1, 104},
                 {{1, 4}, 101, 2, 0},
                 {{1, 0}, 700, 3, 105},
                 {{1, 9}, INT_MAX, 30, 0},
                 {{30, 0}, 999, 30, 0}};
    for (const auto& c : cases) {
        const LevelProgress reached = gainExp(100, c.from, c.gain, 30);
        EXPECT_EQ(std::pair(reached.level, reached.exp), std::pair(c.level, c.exp)) << c.gain;
    }
}

TEST(Formulas, FusionCutsAfterEachMaterial) {
    // A material marked true counts 1.2 times and is cut at once: 104 becomes 124.8, then 124. The
    // sum is scaled by 0.7 and cut again: 248 gives 173.6, so 173, where 249.6 would have given
    // 174.
    const std::pair<std::vector<FusionMaterial>, int> cases[] = {
        {{}, 0},
        {{{101, true}}, 84},
        {{{104, true}, {104, true}}, 173},  // 248, not 249.6, is scaled.
        {{{100, true}, {50, false}}, 119},  // Double precision would give 118.
    };
    for (const auto& [materials, gain] : cases) EXPECT_EQ(fusionGain(materials), gain);
}

TEST(Formulas, LimitBreakStagesChangeAtFourAndEight) {
    // The cap rises by 5 a break from 30, up to 85 at 11, but the twelfth jumps to 100 instead of
    // 90. Stop and item change on the fourth and eighth break themselves, not on the one after.
    const struct {
        int done, cap, stop, item;
    } cases[] = {{0, 30, 4, 3001},  {3, 45, 4, 3001},   {4, 50, 8, 3002},   {7, 65, 8, 3002},
                 {8, 70, 12, 3003}, {11, 85, 12, 3003}, {12, 100, 12, 3003}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::tuple(levelCap(c.done), limitBreakStop(c.done), limitBreakItem(c.done)),
                  std::tuple(c.cap, c.stop, c.item));
    }
    for (const auto& [rarity, allowed] : {std::pair{1, 0}, {3, 0}, {4, 4}, {5, 8}, {6, 12}, {7, 12}}) {
        EXPECT_EQ(maxLimitBreaks(rarity), allowed);
    }
}

TEST(Formulas, PlayerFigures) {
    EXPECT_EQ(maxStamina(1), 20);
    EXPECT_EQ(maxStamina(81), 99);
    EXPECT_EQ(rankUpExp(3), 36);
    // The game's day turns at 19:00 UTC, five hours ahead of the UTC date, so the second before
    // still belongs to day 20000.
    constexpr int kSevenInTheEveningUtc = 20000 * 86400 + 19 * 3600;
    EXPECT_EQ(gameDay(kSevenInTheEveningUtc - 1), 20000);
    EXPECT_EQ(gameDay(kSevenInTheEveningUtc), 20001);
}

TEST(Formulas, Prices) {
    EXPECT_EQ(fusionCost(25, 3), 1500);
    // Sale prices exist for 1 to 7; a value on either side of that range is worth 0 and is not an
    // error.
    EXPECT_EQ(std::tuple(salePrice(0), salePrice(1), salePrice(7), salePrice(8)), std::tuple(0, 50, 5000, 0));
    EXPECT_EQ(marketFee(8638), 431);
    // Near 50 million single precision holds only multiples of 4, which is why the fee lands on
    // 49499996 and not on 49499995.
    EXPECT_EQ(marketFee(989999901), 49499996);  // One more than the exact twentieth.
    // The discount is uneven: two steps of 4, then one of 7.
    EXPECT_EQ(std::tuple(skillSpCost(100, 0), skillSpCost(100, 1), skillSpCost(100, 2), skillSpCost(100, 3)),
              std::tuple(100, 96, 92, 85));
}

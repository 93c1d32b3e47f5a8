// The figures here were worked out by hand and checked in single precision, apart from the code.

#include "tests/battle/BattleFixture.h"

using Buffs = BattleFixture;

TEST_F(Buffs, BecomeAmountsOfTheBaseStatWithinLimits) {
    struct Added {
        int kind, percent, level;
    };
    // Each level adds 4 points to the percentage. Two rises of 50 and a fall of 13 at level 3 make
    // 100 - 25 = 75, hence 1750. A rise stops at three times the base and a fall at half of it,
    // where 388.5 is cut to 388. Taunt and kind 6 leave both stats alone.
    const struct {
        std::vector<Added> buffs;
        int attack, defence;
    } cases[] = {
        {{{BuffKind::DefenceUp, 15, 0}}, 1000, 893},
        {{{BuffKind::AttackUp, 20, 1}}, 1240, 777},
        {{{BuffKind::AttackUp, 50, 0}, {BuffKind::AttackUp, 50, 0}, {BuffKind::AttackDown, 13, 3}}, 1750, 777},
        {{{BuffKind::AttackUp, 400, 0}, {BuffKind::DefenceDown, 100, 0}}, 3000, 388},
        {{{BuffKind::Taunt, 50, 2}, {6, 50, 0}}, 1000, 777},
    };
    for (const auto& c : cases) {
        ZqObjStatus status;
        status.atk = 1000;
        status.def = 777;
        for (const Added& buff : c.buffs)
            status.addBuff(ZqObjStatusBuff::create(buff.kind, buff.percent, 1), buff.level);
        EXPECT_EQ(std::pair(status.getAtk(), status.getDef()), std::pair(c.attack, c.defence));
    }
}

TEST_F(Buffs, OutliveAsManyTurnsAsTheyHaveAndSkipTheFallen) {
    const auto wave = makeWave({500, 0});
    const auto row = ZqMstSkillValue::make(json(R"({"i":3,"t":3,"v":10,"e":2})"));
    EXPECT_FALSE(wave->enemies[1]->addBuff(row, 0));

    ZqObjEnemy& enemy = *wave->enemies[0];
    // For a taunt the level itself becomes the value, without the 4 points a level that the stat
    // buffs get.
    enemy.addBuff(ZqObjStatusBuff::create(BuffKind::Taunt, 0, 0), 3);
    enemy.addBuff(row, 0);
    EXPECT_EQ(enemy.buffs[0]->value, 3);
    // The taunt has no turns and goes at the first reset. The other buff has two, lasts through
    // two resets and goes at the third.
    for (const std::size_t left : {1, 1, 0}) {
        enemy.resetStatus();
        EXPECT_EQ(enemy.buffs.size(), left);
    }
}

TEST_F(Buffs, ClassesScaleTheBuffedAttack) {
    // The buff doubles 617 to 1234 before the class factor applies, and the result is cut. For
    // Defence, 1234 x 0.88 = 1085.92 gives 1085, while scaling and cutting 617 first would give
    // 542 and then 1084.
    const struct {
        int classType, physical, magic;
    } cases[] = {{MobKind::Attack, 1382, 444},
                 {MobKind::Defence, 1234, 1085},
                 {MobKind::Support, 913, 1122},
                 {MobKind::Magic, 604, 1234},
                 {MobKind::Almighty, 1234, 1234}};
    for (const auto& c : cases) {
        ZqObjStatus status;
        status.atk = 617;
        status.classType = c.classType;
        status.addBuff(ZqObjStatusBuff::create(BuffKind::AttackUp, 100, 1), 0);
        EXPECT_EQ(std::pair(status.getAtk(), status.getMagicAtk()), std::pair(c.physical, c.magic));
    }
}

/*
 * Checks the rules a fight follows on both sides: what a member pays, which skill and target are
 * picked, and whom a resolved command touches. Parties come from short JSON and waves from lists
 * of HP, and both are handed to a Battlefield. Its picks for an enemy are left on that enemy,
 * whereas resolve returns the new HP in a result and leaves the fighters as they were. Cases that
 * need untouched enemies therefore build a new wave each time round.
 */
#include <set>

#include "tests/battle/BattleFixture.h"

using Field = BattleFixture;

TEST_F(Field, MembersPayForSkillsAndSufferThePenalty) {
    const auto party = makeParty(R"([{"i":1,"v":1,"sp":30,"ms":[{"i":2,"v":3}]},{"i":2,"v":1,"sp":0}])");
    ZqObjMember& member = *party[0];
    EXPECT_EQ(member.maxHp, 1280);  // (200 x 5.45 + 200 x 0.215) x 1.13
    // The skill costs 25: the first payment takes 30 down to 5, and the second, which 5 cannot
    // cover, stops at 0 instead of going negative.
    for (const int left : {5, 0}) {
        member.paySp(*member.skills[0]);
        EXPECT_EQ(member.sp, left);
    }
    // The normal attack gives SP instead of taking it, and the gain differs by member: 7 here, 1
    // for the other.
    member.paySp(*member.normalSkill);
    EXPECT_EQ(member.sp, 7);
    party[1]->paySp(*party[1]->normalSkill);
    EXPECT_EQ(party[1]->sp, 1);

    // The order matters. Three turns strip the defence to 0, and the next call still yields 1470,
    // so the penalty must start from a kept figure and not from the current def.
    for (const auto& [turns, defence] : {std::pair{3, 0}, {1, 1470}}) {
        member.turnOutPenalty(turns);
        EXPECT_EQ(member.def, defence);
    }
}

TEST_F(Field, SkillIndexesThatNameNothingMeanTheNormalAttack) {
    const auto party = makeParty(R"([{"i":1,"ms":[{"i":1},{"i":2}]},{"i":2}])");
    // Slots count from 1, so two skills make 2 valid and 3 not. Index 9 stands apart from the
    // slots: the first member accepts it and the second does not. Whatever is refused reads back
    // as 0 and still leaves a currentSkill to act with.
    const struct {
        int member, index, read;
    } cases[] = {{0, 2, 2}, {0, 9, 9}, {0, 3, 0}, {0, -1, 0}, {0, 10, 0}, {1, 9, 0}, {1, 1, 0}};
    for (const auto& c : cases) {
        party[c.member]->setMySkillIndex(c.index);
        EXPECT_TRUE(party[c.member]->currentSkill);
        EXPECT_EQ(party[c.member]->getMySkillIndex(), c.read) << c.index;
    }
}

TEST_F(Field, AutoModeChoosesItsSkill) {
    // Several cases stand in pairs on either side of a limit: a gauge of 40 against 39, and a last
    // enemy with 200 HP against 190, where a fifth of 1000 is the least that earns a skill.
    const struct {
        const char* why;
        int sp, specPoint;
        std::vector<int> enemyHp;
        int skill;
    } cases[] = {
        {"a full gauge comes first", 100, 40, {1000, 1000}, Special},
        {"all enemies before a dearer single hit", 100, 39, {1000, 1000}, Storm},
        {"one left: the first of the dearest, and never the heal", 100, 0, {0, 1000}, DearSlash},
        {"the full price counts, not the slot's", 28, 0, {1000}, Slash},
        {"a fifth is still worth a skill", 100, 0, {200}, DearSlash},
        {"less is not", 100, 0, {190}, 0},
        {"no SP", 9, 0, {1000, 1000}, 0},
    };
    const auto party = makeParty(R"([{"i":1,"ms":[{"i":5},{"i":1},{"i":2,"v":3},{"i":3},{"i":4},{"i":77}]}])");
    for (const auto& c : cases) {
        const auto wave = makeWave(c.enemyHp);
        const Battlefield field(party, *wave);
        party[0]->sp = c.sp;
        party[0]->specPoint = c.specPoint;
        // The target is picked before the skill, and the returned value is not used.
        field.getAutoTarget(*party[0]);
        EXPECT_EQ(field.chooseAutoSkill(*party[0])->skillId, c.skill) << c.why;
    }
}

TEST_F(Field, ACommandReachesItsTargetsAndNobodyElse) {
    // The sign of each change of HP. The first enemy and the last member have fallen.
    const struct {
        // Slots 1 to 4 are the party's skills 4 to 7, and -1 leaves that choice unset. Slot 0
        // aimed at the fallen enemy 0 moves on to enemy 1. Slot 2 without an ally heals the actor,
        // and slot 3 heals both living members but does not raise the third.
        int slot, enemy, ally;
        std::vector<int> enemies, members;
    } cases[] = {
        {-1, -1, -1, {0, -1, 0}, {0, 0, 0}},  // No command at all: the normal attack on the first that lives.
        {0, 2, -1, {0, 0, -1}, {0, 0, 0}},   {0, 0, -1, {0, -1, 0}, {0, 0, 0}}, {1, 2, -1, {0, -1, -1}, {0, 0, 0}},
        {2, 2, 1, {0, 0, 0}, {0, 1, 0}},     {2, 2, -1, {0, 0, 0}, {1, 0, 0}},  {3, 2, -1, {0, 0, 0}, {1, 1, 0}},
        {4, 2, -1, {0, 0, -1}, {1, 0, 0}},
    };
    // Reduces each HP to 1, 0 or -1 for risen, unchanged or fallen, so the cases need no damage
    // figures: 850 after 900 gives -1. Both lists must be equally long, as the index runs over the
    // first alone.
    const auto signs = [](std::vector<int> after, const std::vector<int>& before) {
        for (std::size_t i = 0; i < after.size(); ++i) after[i] = (after[i] > before[i]) - (after[i] < before[i]);
        return after;
    };
    for (const auto& c : cases) {
        const auto party =
            makeParty(R"([{"i":1,"hp":50,"ms":[{"i":4},{"i":5},{"i":6},{"i":7}]},{"i":2,"hp":50},{"i":2,"hp":0}])");
        const auto wave = makeWave({0, 900, 900});
        ZqObjMember& actor = *party[0];
        if (c.slot >= 0) actor.setMySkillIndex(c.slot);
        if (c.enemy >= 0) actor.targetEnemy = wave->enemies[c.enemy];
        if (c.ally >= 0) actor.targetMember = party[c.ally];
        const AttackResult result = Battlefield(party, *wave).resolve(actor);
        EXPECT_EQ(signs(result.enemyHp, {0, 900, 900}), c.enemies) << c.slot;
        EXPECT_EQ(signs(result.memberHp, {50, 50, 0}), c.members) << c.slot;
        EXPECT_EQ(wave->enemies[2]->hp, 900) << "only the replay commits";
    }
}

TEST_F(Field, OneDrawChoosesAnEnemysMove) {
    // Chances include their upper end: with 60 and 30, draws 0 to 60 give Slash, 61 starts Storm,
    // and 91 is past both. The healing skill enters only once somebody is down to 500 of 1000, and
    // then takes draws up to 20. It goes to the lowest living HP, the first on a tie, so 400, 0,
    // 300, 300 gives index 2.
    const struct {
        std::vector<int> hp;
        int draw, skill, target;
    } cases[] = {
        {{1000, 501}, 0, Slash, 0},       {{1000, 501}, 60, Slash, 0}, {{1000, 501}, 61, Storm, 0},
        {{1000, 501}, 91, 0, 0},          {{1000, 500}, 20, Mend, 1},  {{1000, 500}, 21, Slash, 0},
        {{400, 0, 300, 300}, 5, Mend, 2},
    };
    const auto party = makeParty(R"([{"i":1}])");
    for (const auto& c : cases) {
        const auto wave = makeWave(c.hp, R"(,"s":[{"i":1,"p":60},{"i":4,"p":30}],"s2":{"i":5,"p":20})");
        ZqObjEnemy& enemy = *wave->enemies[0];
        Battlefield(party, *wave).chooseMove(enemy, c.draw);
        EXPECT_EQ(std::pair(enemy.chosenSkillId.getInt(), enemy.targetIndex), std::pair(c.skill, c.target)) << c.draw;
    }
}

TEST_F(Field, EnemiesAimByTauntThenFixedTargetThenKind) {
    const auto party = makeParty(R"([{"i":1,"hp":300},{"i":1,"hp":120},{"i":2,"hp":120},{"i":2,"v":9,"hp":0}])");
    // Taunts name seats counted from 1, targets are indexes from 0. In the list 4, 3, 1 the fourth
    // seat has fallen, so seat 3 wins and the target is 2. A lone taunt by fallen seat 4 drops to
    // the choice by kind, skipping the fixed target, while seat 5 does not exist and leaves the
    // fixed target in force.
    const struct {
        const char* keys;
        std::set<int> targets;
    } cases[] = {
        {R"(,"t":0)", {0, 1, 2}},
        {R"(,"t":1)", {1}},
        {R"(,"t":2)", {2}},
        {R"(,"t":3)", {2}},
        {R"(,"t":4)", {-1}},
        {R"(,"t":1,"ts":0)", {0}},
        {R"(,"t":1,"ts":3)", {1}},
        {R"(,"t":1,"ts":0,"eb":[{"k":5,"v":4},{"k":5,"v":3},{"k":5,"v":1}])", {2}},
        {R"(,"t":1,"ts":0,"eb":[{"k":5,"v":4}])", {1}},
        {R"(,"t":1,"ts":0,"eb":[{"k":5,"v":5}])", {0}},
    };
    for (const auto& c : cases) {
        const auto wave = makeWave({1000}, c.keys);
        std::set<int> targets;
        // A single draw could hit a right target by luck. Collecting 200 shows the whole set, so
        // both a stray target and one that is never reached fail the case.
        for (int i = 0; i < 200; ++i) {
            Battlefield(party, *wave).setAutoTarget(*wave->enemies[0]);
            targets.insert(wave->enemies[0]->targetIndex);
        }
        EXPECT_EQ(targets, c.targets) << c.keys;
    }
}

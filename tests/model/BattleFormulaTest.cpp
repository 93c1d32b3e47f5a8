// The figures here were worked out in Python, rounding to single precision after each step.

#include <set>

#include "Classes/model/battle/ZqObjStatus.h"
#include "tests/support/ModelFixture.h"

namespace {

// The three hit point fields start equal, so the damage of one hit can be read as hp - workHp.
ZqObjStatus fighter(int maxHp, int attack, int defence, int element = Element::None, int classType = 0) {
    ZqObjStatus status;
    status.hp = status.workHp = status.maxHp = maxHp;
    status.atk = attack;
    status.def = defence;
    status.element = element;
    status.classType = classType;
    return status;
}

using BattleFormula = ModelFixture;

}  // namespace

TEST_F(BattleFormula, DamageSpansItsKnownRange) {
    const struct {
        ZqObjStatus attacker, receiver;
        const char* row;
        int level, least, most;
    } cases[] = {
        {fighter(1, 1000, 0), fighter(3000, 550, 400, Element::Wood), R"({"i":1,"t":1,"v":100})", 2, 1137, 1172},
        {fighter(1, 300, 0), fighter(3000, 110, 500), R"({"i":1,"v":100})", 0, 14, 49},
        {fighter(1, 5000, 0), fighter(2000, 0, 1000), R"({"i":1,"v":150})", 0, 2288, 2323},
        {fighter(1, 1000, 0, Element::None, MobKind::Attack), fighter(9000, 220, 100, Element::Light),
         R"({"i":4,"t":5,"v":130})", 3, 690, 725},
        {fighter(1, 1000, 0, Element::None, MobKind::Attack), fighter(9000, 330, 200, Element::Water),
         R"({"i":1,"t":1,"v":100})", 1, 467, 502},
    };
    // A fixed seed makes the draws repeat on each run. Every range in the table holds 36 values,
    // such as 1137 to 1172, few enough for a thousand draws to reach both ends.
    Random::seed(1);
    for (const auto& c : cases) {
        const auto row = ZqMstSkillValue::make(json(c.row));
        std::set<int> damages;
        for (int i = 0; i < 1000; ++i) {
            // Each hit needs a fresh receiver, since setDamage lowers workHp and the damages would
            // otherwise add up.
            ZqObjStatus receiver = c.receiver;
            receiver.setDamage(&c.attacker, row, c.level);
            damages.insert(receiver.hp - receiver.workHp);
        }
        // The set is ordered, so its first and last entries are the least and greatest damage.
        // Both must match, which catches a spread too narrow as well as one too wide.
        EXPECT_EQ(std::pair(*damages.begin(), *damages.rbegin()), std::pair(c.least, c.most)) << c.row;
    }
}

TEST_F(BattleFormula, HealsMatchKnownAnswers) {
    const struct {
        int maxHp, percent, level, healed;
    } cases[] = {{2000, 30, 1, 660},
                 {1234, 25, 0, 308},
                 {100, 50, 1, 52},  // Double precision would give 53,
                 {100, 29, 0, 29},  // and here 28.
                 {100, 200, 1, 99}};
    for (const auto& c : cases) {
        ZqObjStatus status = fighter(c.maxHp, 0, 0);
        // Starting from 1 shows the limit at maxHp: 200 percent of 100 still heals only 99. The
        // first row fits 33 percent of 2000, which is 660.
        status.workHp = 1;
        status.setHeal(c.maxHp, c.percent, c.level);
        EXPECT_EQ(status.workHp - 1, c.healed);
    }
}

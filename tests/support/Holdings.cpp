/*
 * Checks that the running game and the server agree on what a player owns. The game's model is
 * copied into the server's own account type, and both sides then pass through the same text
 * function, so a difference shows up as a differing line. For that the text must not depend on
 * chance: creatures are sorted by id, and stacks come in the order of their map.
 */
#include "tests/support/Holdings.h"

#include <gtest/gtest.h>

#include "Classes/model/ZqData.h"

namespace {

std::string describeStacks(const char* kind, const std::map<int, int>& stacks) {
    std::string text;
    for (const auto& [id, count] : stacks) {
        // A stack that is used up on one side may be absent on the other, and both must read the
        // same: counts of 0 for 1001 and 3 for 1002 give the one line "item 1002 x 3".
        if (count != 0) text += fmt::format("{} {} x {}\n", kind, id, count);
    }
    return text;
}

// Takes its own copy, as it sorts the list and the account has to stay as it is.
std::string describeCreatures(std::vector<TestServer::Creature> creatures) {
    std::ranges::sort(creatures, {}, &TestServer::Creature::id);
    std::string text;
    for (const TestServer::Creature& creature : creatures) {
        text += fmt::format("creature {}: species {}, level {} + {}, {} breaks, {} over-clocks, locked {}, skills",
                            creature.id, creature.species, creature.level, creature.exp, creature.limitBreaks,
                            creature.overClocks, creature.locked);
        for (const TestServer::Skill& skill : creature.skills) text += fmt::format(" {}/{}", skill.id, skill.level);
        text += '\n';
    }
    return text;
}

TestServer::Creature creatureOf(const ZqObjMob& mob) {
    // These values go in by position, so their order must follow the fields of the server's type.
    // The empty braces are the skills, which the loop below fills slot by slot.
    TestServer::Creature creature{mob.masterId,  mob.level, mob.limitCount, mob.specUpCount,
                                  mob.lock != 0, {},        mob.exp,        mob.uniqId};
    for (const ZqObjMobSkill* slot : mob.skills) creature.skills.push_back({slot->skillId, slot->level});
    return creature;
}

// Whatever the text function prints has to be copied here as well, or the device's side would show
// a default value.
TestServer::AccountState accountOnDevice() {
    const ZqData& data = *ZqData::getInstance();
    const ZqObjUser& user = *data.user;
    TestServer::AccountState account;
    account.name = user.name;
    account.message = user.message;
    account.rank = user.rank;
    account.rankExp = user.rankExp;
    account.money = user.money;
    account.premium = user.premium;
    account.friendPoints = user.friendPoints;
    account.questProgress = user.questProgress;
    account.boxSize = user.boxSize;
    for (const ZqObjMob* mob : *data.mobs) account.creatures.push_back(creatureOf(*mob));
    for (const RefVector<ZqObjMob>& unit : *data.units) {
        // An empty unit still gets its list, and so a bare "unit" line. Units and their members
        // keep their order, so a swap of two members counts as a difference.
        std::vector<int>& ids = account.units.emplace_back();
        for (const ZqObjMob* member : unit) ids.push_back(member->uniqId);
    }
    for (const ZqObjItem* stack : *data.items) account.items[stack->itemId] = stack->count;
    for (const ZqObjSkill* stack : *data.skills) account.skills[stack->skillId] = stack->count;
    return account;
}

}  // namespace

std::string describeHoldings(const TestServer::AccountState& account) {
    std::string text = fmt::format("{} \"{}\"\nrank {} + {}\n{} G\n{} voz\n{} FP\nquest {}\nbox {}\n", account.name,
                                   account.message, account.rank, account.rankExp, account.money, account.premium,
                                   account.friendPoints, account.questProgress, account.boxSize);
    for (const std::vector<int>& unit : account.units) {
        text += "unit";
        for (const int id : unit) text += fmt::format(" {}", id);
        text += '\n';
    }
    return text + describeCreatures(account.creatures) + describeStacks("item", account.items) +
           describeStacks("skill", account.skills);
}

void expectSameHoldings(const TestServer& server, const std::string& accountId) {
    EXPECT_EQ(describeHoldings(accountOnDevice()), describeHoldings(server.account(accountId)));
}

TestServer::Grant richGrant() {
    TestServer::Grant grant{.rank = 40, .money = 5'000'000, .premium = 900, .friendPoints = 9000, .questProgress = 25};
    grant.boxSize = 100;
    // 14 species at 3 levels make 42 creatures, which leaves room in the box of 100.
    for (const int species : {2, 5, 9, 10, 13, 14, 25, 26, 28, 101, 111, 121, 124, 126}) {
        for (const int level : {1, 30, 99}) grant.creatures.push_back({.species = species, .level = level});
    }
    for (const int item : {1001, 1002, 1005, 2001, 2006, 2007, 3001, 3002, 3003, 4001, 4002}) grant.items[item] = 30;
    for (const int skill : {100, 111, 201, 301, 302, 401, 405}) grant.skills[skill] = 3;
    return grant;
}

/*
 * Checks the orders that MobSort::start gives to creatures built from short rows of numbers.
 * creaturesOf turns the rows into creatures with master records, sortedIds sorts them and reads
 * the ids back, and the tests compare those ids with lists written by hand. Options travel as
 * plain integers, so a test can walk through them or step outside their range.
 */
#include "Classes/ui/list/MobSort.h"

#include <gtest/gtest.h>

#include "Classes/model/records/ZqObjMob.h"

namespace {

struct Row {
    int id, level, spBase, attack, defence, hp, rarity;
    int element = Element::Fire;
    int species = 1;
};

RefVector<ZqObjMob> creaturesOf(const std::vector<Row>& rows) {
    RefVector<ZqObjMob> creatures;
    for (const Row& row : rows) {
        const RefPtr<ZqObjMob> creature = creatures.emplace_back(makeRef<ZqObjMob>());
        creature->master = makeRef<ZqMstMob>();
        creature->master->id = creature->masterId = row.species;
        creature->master->element = row.element;
        creature->master->rarity = row.rarity;
        creature->master->spBase = row.spBase;
        creature->uniqId = row.id;
        creature->level = row.level;
        creature->attack = row.attack;
        creature->defence = row.defence;
        creature->hp = row.hp;
    }
    return creatures;
}

// Takes the list by value, so the sort reorders a copy and the next option starts again from the
// caller's order.
std::vector<int> sortedIds(RefVector<ZqObjMob> creatures, int option) {
    MobSort::start(creatures, static_cast<MobSort::Option>(option));
    std::vector<int> ids;
    for (const ZqObjMob* creature : creatures) ids.push_back(creature->uniqId);
    return ids;
}

TEST(MobSort, EachOptionOrdersByItsOwnKey) {
    // No two keys give the same order, in either direction.
    const auto creatures = creaturesOf({
        {2, 14, 300, 40, 20, 100, 3},
        {4, 11, 200, 20, 10, 200, 5},
        {1, 13, 900, 10, 40, 400, 2},
        {3, 12, 100, 30, 30, 300, 1},
    });
    const std::vector<std::vector<int>> expected{
        {4, 3, 2, 1}, {1, 2, 3, 4},  // obtained
        {2, 1, 3, 4}, {4, 3, 1, 2},  // level
        {1, 2, 4, 3}, {3, 4, 2, 1},  // SP
        {2, 3, 4, 1}, {1, 4, 3, 2},  // attack
        {1, 3, 2, 4}, {4, 2, 3, 1},  // defence
        {1, 3, 4, 2}, {2, 4, 3, 1},  // HP
        {4, 2, 1, 3}, {3, 1, 2, 4},  // rarity
    };
    // The index into expected is the option's number, so its rows must stay in the order of the
    // enum, falling before rising.
    for (int option = 0; option < std::ssize(expected); ++option) {
        EXPECT_EQ(sortedIds(creatures, option), expected[option]) << "option " << option;
    }
    // Numbers just outside the range leave the list as it came: 2, 4, 1, 3 is the order of the
    // rows above.
    for (const int unknown : {-1, 14}) EXPECT_EQ(sortedIds(creatures, unknown), (std::vector{2, 4, 1, 3}));
}

TEST(MobSort, TiesGoByElementThenToTheHigherSpeciesInBothDirections) {
    const auto creatures = creaturesOf({
        {1, 5, 50, 9, 9, 9, 3, Element::Water, 200},
        {2, 5, 50, 9, 9, 9, 3, Element::Fire, 15},
        {3, 5, 50, 9, 9, 9, 3, Element::Fire, 120},
    });
    // Starts at level because the ids differ, so ordering by them would never reach the tie rules.
    for (int option = MobSort::kLevelDown; option <= MobSort::kRarityUp; ++option) {
        EXPECT_EQ(sortedIds(creatures, option), (std::vector{3, 2, 1})) << "option " << option;
    }
}

TEST(MobSort, KeepsACreatureOfAnUnknownSpecies) {
    const auto creatures = creaturesOf({{1, 5, 50, 9, 9, 9, 3}, {2, 5, 50, 9, 9, 9, 1}});
    // Without its master the creature of rarity 3 sorts after the one of rarity 1, but it stays in
    // the list.
    creatures[0]->master.reset();
    EXPECT_EQ(sortedIds(creatures, MobSort::kRarityDown), (std::vector{2, 1}));
}

}  // namespace

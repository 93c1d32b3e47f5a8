/*
 * Checks the game's own content tables, as they lie in the source directory, against promises that
 * the loader alone does not make. One test breaks copies of the tables to see how the loader
 * reports faults; the others read one shared set and follow its references between quests,
 * enemies, creatures and items. A failure here can therefore come from an edit to the content as
 * well as from a change in code.
 */
#include <fstream>

#include "common/Growth.h"
#include "common/Paths.h"
#include "common/Prices.h"
#include "server/content/Pages.h"
#include "server/content/Row.h"
#include "server/content/Tables.h"
#include "tests/server/ServerTest.h"

namespace server {
namespace {

// Loaded at the first call and then shared by the tests. It is const, so a test that needs other
// values changes a copy.
const Tables& tables() {
    static const Tables loaded = Tables::load(common::sourceDirectory() / "content/tables");
    return loaded;
}

// Loads a copy of the tables with one value replaced and returns the loader's message, or an empty
// string if it accepts them. The pointer leads to the value within the file, as in "/1/special".
std::string complaintAbout(const std::string& file, const std::string& pointer, const Json& value) {
    const TempDirectory copy;
    std::filesystem::copy(common::sourceDirectory() / "content/tables", copy.path());
    // The stream is a temporary that closes at the end of this statement, before the same file is
    // opened for writing. The writing stream likewise closes, and so flushes, before the tables
    // are loaded.
    Json table = Json::parse(std::ifstream(copy / file));
    table[Json::json_pointer(pointer)] = value;
    std::ofstream(copy / file) << table;
    try {
        Tables::load(copy.path());
    } catch (const TableError& error) {
        return error.what();
    }
    return "";
}

// Pointers count from 0 and messages from 1: "/2/waves/1/0" is reported as row 3, then row 2, row
// 1.
TEST(Tables, AFaultIsNamedByFileAndRow) {
    EXPECT_EQ(complaintAbout("creatures.json", "/1/special", 77),
              R"(creatures.json, row 2, "special": no row has the id 77)");
    EXPECT_EQ(complaintAbout("quests.json", "/2/waves/1/0", 77),
              R"(quests.json, row 3, "waves", row 2, row 1: no row has the id 77)");
    EXPECT_EQ(complaintAbout("items.json", "/1/id", 1001), "items.json, row 2: an earlier row has the same id");
    EXPECT_EQ(complaintAbout("enemies.json", "/0/every", 0),
              R"(enemies.json, row 1, "every": must be a whole number from 1 to 999999999)");
}

TEST(Tables, TheFirstQuestCarriesTheTutorial) {
    const Quest& quest = tables().quests.begin()->second;
    const Species& leader = tables().species.at(tables().rules.starters.at(0));
    const Species& second = tables().species.at(tables().rules.starters.at(1));
    EXPECT_EQ(leader.name, "アレク");
    // The second starter must be able to pay for its first skill at level 1, with no overclocks.
    EXPECT_LE(tables().skills.at(second.bornWith.at(0)).cost, common::creatureSp(second.sp, 1, 0));

    // The guide's last talk comes on turn 4, so four enemies must fall, one a turn, before the boss's warning.
    size_t beforeBoss = 0;
    // The last wave is left out because it holds the boss. Writing `wave + 1` keeps the unsigned
    // comparison right even for a quest without waves.
    for (size_t wave = 0; wave + 1 < quest.waves.size(); ++wave) beforeBoss += quest.waves[wave].size();
    EXPECT_GE(beforeBoss, 4u);
    EXPECT_GT(tables().enemies.at(quest.waves.back().at(0)).boss, 0);

    // The fusion lesson cannot be left without a spare creature and the fee.
    EXPECT_EQ(quest.bossLoot.at(0).chance, 100);
    EXPECT_EQ(quest.bossLoot.at(0).reward.kind, Reward::Kind::Creature);
    EXPECT_EQ(quest.loot.at(0).chance, 100);
    EXPECT_EQ(quest.loot.at(0).reward.kind, Reward::Kind::Gold);
    // The gold that is certain to drop must cover the first fusion by itself.
    EXPECT_GE(quest.loot.at(0).reward.amount, common::fusionCost(1, 1));
}

// Collects what can drop in the quests, counting only enemies that really appear in a wave, and
// then adds what starters and evolution give. An entry that no quest leads to fails under its own
// name.
TEST(Tables, EveryCreatureAndIngredientCanBeEarnedByPlaying) {
    std::set<int> species;
    std::set<int> items;
    for (const auto& [id, quest] : tables().quests) {
        for (const auto& wave : quest.waves) {
            for (const int number : wave) {
                const Enemy& enemy = tables().enemies.at(number);
                // An enemy with a `boss` above 0 draws from the boss's loot and the others from
                // the ordinary loot, so loot for a kind of enemy that the quest lacks does not
                // count.
                for (const auto& [chance, reward] : enemy.boss > 0 ? quest.bossLoot : quest.loot) {
                    // A creature reward with the id 0 means the species of the enemy that was
                    // beaten.
                    if (reward.kind == Reward::Kind::Creature) species.insert(reward.id ? reward.id : enemy.species);
                    if (reward.kind == Reward::Kind::Item) items.insert(reward.id);
                }
            }
        }
    }
    // This comes before starters and evolved forms are added, so each material has to be a drop.
    for (const Evolution& evolution : tables().evolutions) {
        for (const int material : evolution.materials) EXPECT_TRUE(species.contains(material)) << material;
    }
    for (const auto& [id, item] : tables().items) EXPECT_TRUE(items.contains(id)) << item.name;

    species.insert(tables().rules.starters.begin(), tables().rules.starters.end());
    // One pass in table order: for a chain from A to B to C, the row that makes B must come before
    // the row that makes C.
    for (const Evolution& evolution : tables().evolutions) {
        if (species.contains(evolution.from)) species.insert(evolution.to);
    }
    for (const auto& [id, row] : tables().species) EXPECT_TRUE(species.contains(id)) << row.name;
}

TEST(Tables, FullyGrownCreaturesStayInsideTheBarsOfTheStatsPanel) {
    for (const auto& [id, row] : tables().species) {
        // The highest level a creature can reach depends on its rarity, through the number of
        // limit breaks.
        const int level = common::levelCap(common::maxLimitBreaks(row.rarity));
        EXPECT_LT(common::creatureHp(row.hp, level, common::kMaxOverClocks), 10'000) << row.name;
        EXPECT_LT(common::creatureAttack(row.attack, level, common::kMaxOverClocks), 5000) << row.name;
        EXPECT_LT(common::creatureDefence(row.defence, level, common::kMaxOverClocks), 5000) << row.name;
    }
}

TEST(Tables, AtAnyTimeSomeEventIsOpenAndAnotherToCome) {
    // The step is a little over 14 days and not a whole number of them, so the samples also fall
    // at different times of day.
    for (int now = 1'700'000'000; now < 2'100'000'000; now += 1'234'567) {
        std::set<bool> states;
        for (const auto& [id, group] : tables().questGroups) {
            if (!group.schedule) continue;
            const Schedule::Window window = group.schedule->around(now);
            ASSERT_GT(window.end, now);
            // The second before a window opens belongs to another game day, so windows start
            // exactly where a day does.
            ASSERT_NE(common::gameDay(window.start - 1), common::gameDay(window.start));
            states.insert(group.schedule->isOpen(now));
        }
        // Both values are present only if one group is open and another closed. As no window has
        // ended yet, the closed one is still to come.
        ASSERT_EQ(states.size(), 2u) << now;
    }
}

TEST(Tables, AGachasPageShowsTheOddsOfItsTable) {
    Tables changed = tables();
    Gacha& gacha = changed.gachas.at(1);
    // The weights add up to 8, so the page must show 1/8 as 12.50% and 7/8 as 87.50%.
    gacha.prizes = {{33, 1}, {32, 7}};
    const Pages pages(common::sourceDirectory() / "content/pages", changed);
    const std::string& html = *pages.find(gacha.page);
    EXPECT_NE(html.find(R"(終刻竜ヴァルガ</td><td class="figure">12.50%)"), std::string::npos);
    EXPECT_NE(html.find(R"(クロノコ</td><td class="figure">87.50%)"), std::string::npos);
}

}  // namespace
}  // namespace server

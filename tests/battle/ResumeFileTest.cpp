/*
 * Checks that a battle saved to disk comes back whole, and that a save from which play cannot
 * continue is refused. One sample battle is kept as a JSON tree; each test changes a copy, stores
 * it in the format of the real file and reads it through BattleData. That format is a property
 * list with the scrambled, Base64-coded text under m and the text's length under k.
 */
#include <nlohmann/json.hpp>

#include "Classes/battle/BattleData.h"
#include "common/Codings.h"
#include "common/Settings.h"
#include "platform/core/Files.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/Saves.h"

namespace {

using Tree = nlohmann::json;

// Both lists that matter have two entries of which the first has fallen: member 0 has 0 HP, and
// the only enemy of wave 0 has -9. The damage cases below rely on this, so keep it when changing
// the sample.
const Tree kBattle = Tree::parse(R"({
    "data": {"g":1,"r":1,"tr":5,"db":2,"d1":0,"d2":0,"d3":1},
    "room": {"rx":"0","c":"0","qi":12,"qn":"\"森\"","qgn":"g","b":1,"l":30,"p":"3","ox":"7","on":"n","i":1,"v":2,"mv":0},
    "member": [
        {"x":4,"i":1,"v":9,"mv":1,"c":2,"ox":"7","on":"n","hp":0,"sp":3,"mc":17,"xxx":1,"ge":0,"ms":[],"mb":[]},
        {"x":5,"i":2,"v":1,"mv":0,"c":0,"ox":"8","on":"f","hp":44,"sp":1,"mc":0,"xxx":2,"ge":1,
         "ms":[{"i":4,"v":2}],"mb":[{"k":1,"v":120,"e":3}]}],
    "enemy": [
        [{"g":1,"o":1,"i":2,"r":3,"t":0,"b":0,"p":3,"h":90,"sp":0,"a":1,"d":1,"hp":-9,"mr":1,"mt":0,"ts":-1,"ms":0,"s":[],"eb":[]}],
        [{"g":2,"o":2,"i":2,"r":3,"t":0,"b":0,"p":0,"h":90,"sp":0,"a":1,"d":1,"hp":0,"mr":1,"mt":0,"ts":-1,"ms":0,"s":[],"eb":[]},
         {"g":2,"o":3,"i":1,"r":4,"t":2,"b":2,"p":20,"h":900,"sp":5,"a":7,"d":8,"hp":31,"mr":2,"mt":1,"ts":0,"ms":4,
          "s":[{"i":4,"p":30}],"s2":{"i":5,"p":10},"eb":[{"k":5,"v":2,"e":1}]}]]})");

// XOR undoes itself, so the same call scrambles text for storing and restores it after reading.
std::string scramble(const std::string& bytes) {
    return common::xorPasses(bytes, common::Settings::current().resumeFileKeys);
}

// The length is passed apart from the text so that a test can state a wrong one.
void store(const std::string& text, int length) {
    Files::writePropertyList(BattleData::_getSaveFilePath(),
                             {{"m", common::base64Encode(scramble(text))}, {"k", length}});
}

void store(const Tree& battle) {
    store(battle.dump(), static_cast<int>(battle.dump().size()));
}

using ResumeFile = BattleFixture;

}  // namespace

TEST_F(ResumeFile, WritesBackAllThatItRead) {
    // The round trip is read, remove, write. Removing the file in between proves that what is
    // compared at the end came from write and not from store.
    store(kBattle);
    const std::optional<SavedBattle> battle = BattleData::read();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->waves[1]->boss, battle->waves[1]->enemies[1]);
    BattleData::removeSaveData();
    EXPECT_FALSE(BattleData::checkSaveData());

    // write reports its end through a callback, so the file may be read only after the wait.
    ASSERT_TRUE(saveAndWait([&](auto done) { BattleData::write(*battle, done); }));
    const Value file = Files::readPropertyList(BattleData::_getSaveFilePath());
    const std::string text = scramble(common::base64Decode(file["m"].asString()));
    // Trees are compared instead of text, which leaves the order of keys free but still catches a
    // lost or altered field, such as the -9 HP.
    EXPECT_EQ(Tree::parse(text), kBattle);
    EXPECT_EQ(file["k"].asInt(), std::ssize(text));
}

TEST_F(ResumeFile, SkipsAnUnknownSpeciesButKeepsTheSeats) {
    Tree battle = kBattle;
    // The unknown species takes the second place in the file. It is dropped from the party, but
    // the member behind it keeps seat 3, since seats follow the places in the file and not the
    // indexes in party.
    battle["member"].insert(battle["member"].begin() + 1, Tree{{"i", 404}});
    store(battle);
    const std::optional<SavedBattle> read = BattleData::read();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->party.size(), 2u);
    EXPECT_EQ(read->party[1]->seat, 3);
}

TEST_F(ResumeFile, RefusesABattleThatCannotGoOn) {
    const Tree fighter = kBattle["member"][1];
    // For g and r only 1 is usable: -1 and 2 are out of range, and 0 points at the fallen first
    // entry. The unknown species at member 1 takes away the only member with HP left. The path
    // /enemy/2 is one past the end, so assigning to it appends an empty wave.
    const std::pair<const char*, Tree> damages[] = {
        {"/data/g", 2},
        {"/data/g", -1},
        {"/data/g", 0},
        {"/data/r", 2},
        {"/data/r", -1},
        {"/data/r", 0},
        {"/data/tr", INT32_MAX},
        {"/room", "text"},
        {"/member", Tree::array()},
        {"/member", {fighter, fighter, fighter, fighter, fighter}},
        {"/member/1/i", 404},
        {"/enemy", 7},
        {"/enemy/1", Tree::array()},
        {"/enemy/1/1/h", 0},
        {"/enemy/1/1/r", 0},
        {"/enemy/2", Tree::array()},
    };
    for (const auto& [path, value] : damages) {
        Tree battle = kBattle;
        battle[Tree::json_pointer(path)] = value;
        store(battle);
        EXPECT_FALSE(BattleData::read()) << path << " = " << value;
    }
    for (const char* part : {"data", "room", "member", "enemy"}) {
        Tree battle = kBattle;
        battle.erase(part);
        store(battle);
        EXPECT_FALSE(BattleData::read()) << part;
    }
}

TEST_F(ResumeFile, TheLengthCutsButNeverPads) {
    // Nothing has been stored yet, so this first read covers the absence of a file.
    EXPECT_FALSE(BattleData::read());
    const std::string text = kBattle.dump();
    const int length = static_cast<int>(text.size());
    // The stored text has a stray # at its end. The exact length cuts it off, one more lets it in
    // and one less loses the closing brace, and neither of those parses.
    for (const auto& [stated, readable] :
         {std::pair{length, true}, {length + 1, false}, {length - 1, false}, {-1, false}}) {
        store(text + "#", stated);
        EXPECT_EQ(BattleData::read().has_value(), readable) << stated;
    }
    // A length beyond the end is no error: the text is taken as it is.
    store(text, INT32_MAX);
    EXPECT_TRUE(BattleData::read());
}

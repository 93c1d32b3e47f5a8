/*
 * Checks what the game keeps and how replies change it: private files, stored settings, the
 * player's lists, badge counts and pending counters. Files are saved in the background, so a test
 * first calls Files::waitForSaves and then MainThread::runPosted before it looks at what a
 * finished save has set off. A restart is played by Zq::shutDown or ZqDataStore::releaseAll, after
 * which the next access has to start from what was stored.
 */
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "tests/support/ModelFixture.h"
#include "tests/support/Saves.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

class GameState : public ModelFixture {
protected:
    /// A directory in the place of the file that is written aside makes the write fail, even for root.
    static void blockWritesTo(const std::string& name) {
        // A save still under way may be using the same .part name, so it has to end first.
        Files::waitForSaves();
        fs::create_directory(Zq::getResoucePath() + name + ".part");
    }

    static std::vector<int> idsOf(const RefVector<ZqObjMob>& mobs) {
        std::vector<int> ids;
        for (const ZqObjMob* mob : mobs) ids.push_back(mob->uniqId);
        return ids;
    }
};

}  // namespace

TEST_F(GameState, PrivateFilesAreScrambledOwnerOnlyPropertyLists) {
    ASSERT_TRUE(saveAndWait([](auto done) { Zq::saveFile("f", "abc", done); }));
    // The k entry is the length of the plain text in bytes, 3 for "abc", and m holds the scrambled
    // text.
    EXPECT_EQ(Files::readPropertyList(Zq::getResoucePath() + "f"), (ValueMap{{"k", 3}, {"m", "xsXE"}}));
    EXPECT_EQ(fs::status(Zq::getResoucePath() + "f").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The s suffix keeps the zero bytes inside the literal, so the second text also shows that a
    // save does not stop at the first zero.
    for (const std::string& text : {""s, "名\0\xa7\0"s}) {
        Zq::saveFile("f", text);
        EXPECT_EQ(Zq::loadFile("f"), text);
    }
}

TEST_F(GameState, DamagedFilesReadAsEmpty) {
    // The stored length rules the result: 2 cuts "abc" to "ab" and 5 pads it with two zero bytes.
    // A negative or huge length, or a missing m, gives an empty text.
    const std::pair<ValueMap, std::string> cases[] = {{{{"m", "xsXE"}, {"k", 2}}, "ab"},
                                                      {{{"m", "xsXE"}, {"k", 5}}, "abc\0\0"s},
                                                      {{{"m", "xsXE"}, {"k", -1}}, ""},
                                                      {{{"m", "xsXE"}, {"k", 2'000'000'000}}, ""},
                                                      {{{"k", 3}}, ""}};
    for (const auto& [dictionary, text] : cases) {
        Files::writePropertyList(Zq::getResoucePath() + "f", dictionary);
        EXPECT_EQ(Zq::loadFile("f"), text);
    }
    Files::write(Zq::getResoucePath() + "f", "<plist><dict><key>m");
    EXPECT_EQ(Zq::loadFile("f"), "");
}

TEST_F(GameState, AFailedWriteKeepsTheOldFile) {
    Zq::saveFile("f", "old");
    blockWritesTo("f");
    EXPECT_FALSE(saveAndWait([](auto done) { Zq::saveFile("f", "new", done); }));
    EXPECT_EQ(Zq::loadFile("f"), "old");
}

TEST_F(GameState, TheOldAccountSettingIsEmptiedOnlyOnceTheFileHoldsTheCode) {
    const std::string oldKey = "6ad063da4dba5bf8b7a7ab6673bdfc4d";
    const std::string file = "3174245f4bef23d4ec44c8ad7b8817d2";
    Preferences::set(oldKey, "code");
    // With the file blocked, the setting is the only place that holds the code, so it must outlive
    // the failed save.
    blockWritesTo(file);
    EXPECT_EQ(ZqData::loadWithCode(), "code");
    // The save ends on another thread and its result is posted to the main one; both calls are
    // needed before a clearing of the setting could be seen.
    Files::waitForSaves();
    MainThread::runPosted();
    EXPECT_EQ(Preferences::getString(oldKey), "code");

    // With the directory gone, the next load can copy the code into the file.
    fs::remove(Zq::getResoucePath() + file + ".part");
    EXPECT_EQ(ZqData::loadWithCode(), "code");
    EXPECT_EQ(Preferences::getString(oldKey), "code") << "cleared before the file is on the disk";
    Files::waitForSaves();
    MainThread::runPosted();
    EXPECT_EQ(Preferences::getString(oldKey), "");
    EXPECT_EQ(Zq::loadFile(file), "code");

    // A launch that ended before that result came left the setting behind: the next one empties it.
    Preferences::set(oldKey, "code");
    EXPECT_EQ(ZqData::loadWithCode(), "code");
    Files::waitForSaves();
    MainThread::runPosted();
    EXPECT_EQ(Preferences::getString(oldKey), "");
}

TEST_F(GameState, KeptValuesSurviveARestart) {
    data().UPID = "123,456,789";
    data().questGroup = 3;
    data().setHelpPopup(HelpPopup::OverClock);
    data().setSelectedUnit(4);
    // Only 4 comes back after the restart; the call with 5 leaves no trace in what is kept.
    data().setSelectedUnit(5);
    Zq::shutDown();
    EXPECT_EQ(std::tuple(data().UPID, data().questGroup, data().selectedUnit), std::tuple("123,456,789", 3, 4));
    EXPECT_TRUE(data().checkHelpPopup(HelpPopup::OverClock));
    EXPECT_FALSE(data().checkHelpPopup(HelpPopup::Market));
}

TEST_F(GameState, CommonBlocksAreIgnoredUntilTheirListsAreFetched) {
    // No list has been fetched yet, so there is nothing to update, and the blocks must not create
    // lists that hold only these few rows.
    EXPECT_FALSE(data().updateAllData(json(R"({"u":{"r":1},"i":{"i":1,"c":1},"s":{"i":1,"c":1},"m":{"x":1}})")));
    EXPECT_FALSE(data().user || data().items || data().skills || data().mobs);
}

TEST_F(GameState, CommonBlocksUpdateRecordsInPlace) {
    data().user = ZqObjUser::make(json(R"({"m":5,"fp":9})"));
    data().items = ZqObjItem::makeVector(json(R"([{"i":1,"c":1},{"i":2,"c":2}])"));
    // An empty list counts as fetched, unlike an absent one, so the creatures in the next reply
    // are added to it.
    data().mobs.emplace();
    const auto first = data().updateAllData(json(R"({"m":[{"x":1,"v":1,"ms":[{"i":7}]},{"x":2,"ms":[{"i":7}]}]})"));
    // Holding the record itself shows that a later u block changes this object and does not put
    // another in its place.
    const RefPtr<ZqObjUser> user = data().user;
    EXPECT_TRUE(first->at(0)->isNew);

    enterHub();
    std::pair<int, int> seenByHeader;
    // The header is refreshed in the middle of the update: it already sees the new money, 70, but
    // still the old count of item 2, which is 2 and not 8.
    ZqHooks::get().updateHeader = [&](MainScene&) { seenByHeader = {user->money, data().getItemWithID(2)->count}; };
    const auto added = data().updateAllData(json(R"({"u":{"m":70},"m":[{"x":1,"v":2},{"x":2,"ms":[]},{"x":3},null],
        "i":[{"i":1,"c":0},{"i":2,"c":8},{"i":3,"c":0},{"i":4,"c":1}]})"));

    EXPECT_EQ(seenByHeader, std::pair(70, 2));
    // A u block sets the whole record, so fp, which it leaves out, falls from 9 to 0.
    EXPECT_EQ(user->friendPoints, 0);
    // Creatures 1 and 2 were known and null is skipped, which leaves 3 as the only new one.
    EXPECT_EQ(idsOf(added.value()), std::vector{3});
    EXPECT_EQ(std::tuple(first->at(0)->level.getInt(), first->at(0)->isNew), std::tuple(2, false));
    // A row without ms keeps the skills a creature has, while an empty ms takes them away.
    EXPECT_EQ(std::tuple(first->at(0)->skills.size(), first->at(1)->skills.size()), std::tuple(1, 0));
    // A count of 0 removes item 1 and keeps item 3 from being added, so items 2 and 4 are left.
    EXPECT_EQ(data().items->size(), 2);
    EXPECT_EQ(data().getItemWithID(2)->count, 8);
    EXPECT_TRUE(data().getItemWithID(4));
}

TEST_F(GameState, MaterialsAreNeitherLockedNorInAUnitNorTakenTwice) {
    data().mobs = ZqObjMob::makeVector(
        json(R"([{"x":1,"i":5},{"x":2,"i":5,"k":"1"},{"x":3,"i":5},{"x":4,"i":5},{"x":5,"i":5},{"x":6,"i":6}])"));
    // Creature 3 is in units 1 and 2, and getUnit names the first. It is written third in its row
    // but reported at place 1, as 99 matches no creature.
    data().setUnit(json("[[6],[99,6,3],[3]]"));
    EXPECT_EQ(std::pair(data().getMobWithID(3)->getUnit(), data().getMobWithID(3)->getUnitNo(1)), std::pair(1, 1));
    EXPECT_FALSE(data().getMobWithUnitNo(0, -1) || data().getUnitWithIndex(-1) || data().getUnitWithIndex(3));
    // Of the creatures with i 5, number 2 is locked and 3 is in a unit.
    EXPECT_EQ(idsOf(data().getMobWithMID(5)), (std::vector{1, 4, 5}));
    // Three fives and a six are asked for. Creature 1 is the one to evolve and 6 is in a unit, so
    // 4 and 5 serve two of the fives and the rest stay unfilled.
    EXPECT_EQ(idsOf(data().getMobEvo(data().getMobWithID(1), jsonIds(json("[5,6,5,5]")))), (std::vector{4, 5}));
}

TEST_F(GameState, BadgesCountToNinetyNine) {
    std::string rows = R"([{"o":1,"k":15,"v":3})";
    // Gives 151 rows in all: one with v 3 and two with v 2 for counter 15, then 148 for counter
    // 16.
    for (int i = 0; i < 150; ++i) rows += i < 2 ? R"(,{"k":15,"v":2})" : R"(,{"k":16,"v":1})";
    data().setInfos(json(rows + "]"));
    EXPECT_EQ(data().unreadInfoCount, 99);

    data().missions = ZqObjMission::makeVector(json(rows + "]"));
    // Counter 15 stands at 2, which clears the two rows with v 2 but not the one with v 3. Counter
    // 16 has no value, so its rows do not count.
    ZqDataStore::getInstance()->setAllData(json(R"({"15":2})"));
    data().resetMissionCleared();
    EXPECT_EQ(data().clearedMissionCount, 2);
}

TEST_F(GameState, PendingCountersStayApartAndComeBackFromTheirFile) {
    ZqDataStore* store = ZqDataStore::getInstance();
    store->setAllData(json(R"({"15":4})"));
    // Raising twice still leaves 5 pending, because each raise counts from the stored 4 and not
    // from the pending value.
    store->raise("15");
    store->raise("15");
    EXPECT_EQ(store->getData("15"), 4);
    Zq::setTutorialNo(5);
    store->raise("16");
    EXPECT_EQ(Zq::getTutorialNo(), 5);

    ZqDataStore::releaseAll();
    store = ZqDataStore::getInstance();
    // The restored counters replace what this new store has gathered, so 17 is gone afterwards.
    store->raise("17");
    store->restore();
    EXPECT_EQ(store->getPendingData(), (ValueMap{{"15", 5}, {"90", 5}}));
    // The 5 waiting under 90 is only pending and is not read as the tutorial number.
    EXPECT_EQ(Zq::getTutorialNo(), 0);
}

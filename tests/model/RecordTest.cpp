/*
 * Checks how JSON becomes records and how records find each other. Values pass from Json through
 * ZqInt and the make, makeVector and makeMap functions into objects, some of which look up their
 * row in the tables of ZqMaster, so a test fills those tables before it builds such objects. Much
 * of it fixes the edge cases of reading: numbers sent as text, absent lists against empty ones,
 * and repeated rows. The last tests go the other way and write JSON that is read back.
 */
#include <climits>
#include <cstring>

#include "Classes/model/JsonWriter.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/battle/ZqObjStageEnemy.h"
#include "Classes/model/records/ZqObjMarket.h"
#include "tests/support/ModelFixture.h"

namespace {

using Records = ModelFixture;

template <class T>
std::vector<int> idsOf(const RecordList<T>& rows) {
    std::vector<int> ids;
    for (const T* row : rows.value()) ids.push_back(row->id);
    return ids;
}

}  // namespace

TEST_F(Records, ScrambledIntegersHideTheirValueUnderMasksOfTheirOwn) {
    for (const int value : {0, 1234, -1, INT_MIN, INT_MAX}) {
        ZqInt original(value);
        const ZqInt copy = original;
        EXPECT_EQ(copy.getInt(), value);
        // The raw bytes are copied out to compare them, which relies on a ZqInt being no larger
        // than two ints.
        std::array<int, 2> originalWords{};
        std::array<int, 2> copyWords{};
        std::memcpy(originalWords.data(), &original, sizeof original);
        std::memcpy(copyWords.data(), &copy, sizeof copy);
        // Equal values must still differ in memory, because a copy takes a mask of its own.
        EXPECT_NE(originalWords, copyWords);
        // Neither of the two words may be the plain value, not even for 0.
        EXPECT_EQ(std::ranges::count(originalWords, value), 0);

        const ZqInt moved = std::move(original);
        EXPECT_EQ(moved.getInt(), value);
        EXPECT_EQ(original.getInt(), 0);  // NOLINT(bugprone-use-after-move)
    }
}

TEST_F(Records, ScrambledIntegersReadJsonByItsKind) {
    constexpr int kBefore = 55;
    // Fractions are cut, text is read as decimal up to the first letter, and too large a number
    // stops at INT_MAX. A boolean, null, array or object leaves the 55 that was there.
    const std::pair<const char*, int> cases[] = {
        {"7.9", 7},        {R"("0042")", 42}, {R"(" -12abc")", -12}, {R"("")", 0},   {R"("99999999999")", INT_MAX},
        {"true", kBefore}, {"null", kBefore}, {"[1]", kBefore},      {"{}", kBefore}};
    for (const auto& [text, expected] : cases) {
        ZqInt number(kBefore);
        number = json(text);
        EXPECT_EQ(number.getInt(), expected) << text;
    }
    ZqInt number(kBefore);
    // A member that is absent sets 0, whereas a null that is present leaves the old value.
    EXPECT_EQ((number = json("{}")->get("absent")).getInt(), 0);
    // The fraction is cut towards zero, giving -2, and the width of three counts the sign.
    EXPECT_EQ(fmt::format("{:03}", number = -2.9f), "-02");
}

TEST_F(Records, AnEmptyArrayIsAnEmptyListOnlyForStacksAndListings) {
    const Json* empty = json("[]");
    EXPECT_TRUE(ZqObjItem::makeVector(empty) && ZqObjSkill::makeVector(empty) && ZqObjMarket::makeVector(empty));
    EXPECT_FALSE(ZqObjMob::makeVector(empty) || ZqObjFriend::makeVector(empty) || ZqObjInfo::makeVector(empty) ||
                 ZqMstMob::makeMap(empty) || ZqObjItem::makeVector(nullptr));
}

TEST_F(Records, SomeNumbersCountOnlyAsText) {
    EXPECT_EQ(ZqObjMission::make(json(R"({"c":1})"))->showProgress, 0);
    EXPECT_EQ(ZqObjMission::make(json(R"({"c":"1"})"))->showProgress, 1);
    // The kind is read from the text "2", but r as a number counts as 0 and n as a number gives an
    // empty name.
    const auto item = ZqMstItem::make(json(R"({"r":3,"t":"2","n":5})"));
    EXPECT_EQ(std::tuple(item->rarity.getInt(), item->itemKind.getInt(), item->name), std::tuple(0, 2, ""));
    EXPECT_TRUE(ZqObjInfo::make(json(R"({"o":"1"})"))->opened);
    EXPECT_FALSE(ZqObjInfo::make(json(R"({"o":2})"))->opened);
}

TEST_F(Records, CreaturesLinkTheirMasterAndKeepItPastTheTitle) {
    // Two rows share i 1 and the later one wins as a whole, so the h of 5 is lost.
    ZqMaster::getInstance()->mobTable =
        ZqMstMob::makeMap(json(R"([{"i":1,"h":5},{"i":1,"n":"later","r":5,"h":100,"s":100,"e":100}])"));
    const Json* creature = json(R"({"x":9,"i":1,"v":1,"e":4,"c":1,"fs":"3","ms":[{"i":7}]})");
    // A creature made by itself is not linked to its master, and without one getNextLevel gives
    // back its own level, 1, whatever is offered.
    EXPECT_FALSE(ZqObjMob::make(creature)->master);
    EXPECT_EQ(ZqObjMob::make(creature)->getNextLevel(700), 1);

    // A friend is linked as it is made and holds on to the row, which therefore outlives the
    // tables released in the next line.
    const auto other = ZqObjFriend::make(creature);
    ZqMaster::releaseAll();
    EXPECT_EQ(other->master->name, "later");
    EXPECT_EQ(other->status, ZqObjFriend::kFriend);
    EXPECT_EQ(std::tuple(other->hp.getInt(), other->getSp(), other->getMaxLimit()), std::tuple(616, 22, 8));
    EXPECT_EQ(std::tuple(other->getSavingExp(), other->getNextLevelExp(), other->getNextLevel(700)),
              std::tuple(109, 105, 3));
    EXPECT_EQ(other->skills.at(0)->level, 0);
    other->level = 30;
    EXPECT_EQ(other->getNextLevelExp(), 0);
}

TEST_F(Records, SkillEffectNamesCannotLeaveTheirFolder) {
    // Both names come from j and n: "at_00" and "_001" give the folder ef_at_00_001 and in it
    // at_00_001.
    const auto skill = ZqMstSkill::make(json(R"({"e":{"j":"at_00","n":"_001","s":[5,6]},"m":{"i":2,"t":1}})"));
    EXPECT_EQ(skill->effectFile, "ef_at_00");
    EXPECT_EQ(skill->effectAnime, "ef_at_00_001/at_00_001");
    EXPECT_EQ(skill->effectSounds, (std::vector{5, 6}));
    EXPECT_EQ(skill->getMainType(), Element::Heal);
    for (const char* row : {R"({"e":{"j":"x/y"}})", R"({"e":{"j":".."}})", R"({"e":{"j":"a","n":"/b"}})", "{}"}) {
        // The same object is read again for each row, so names from an earlier row must be
        // cleared. A bad n empties effectFile too, although j alone would do.
        ASSERT_TRUE(skill->init(json(row)));
        EXPECT_EQ(skill->effectFile + skill->effectAnime, "") << row;
    }
}

TEST_F(Records, QuestListsAreSortedAndTellAbsentFromEmpty) {
    ZqMaster& master = *ZqMaster::getInstance();
    // Before any table is loaded the lists are absent, which is not the same as the empty list
    // that getQuestGroupCleared(0) gives below.
    EXPECT_FALSE(master.getQuestGroupCleared(9) || master.getQuestWithGroup(1) || master.getQuestGroupEvent() ||
                 master.getMobEvoWithMID(1) || master.getQuestGroup(1));

    master.questTable = ZqMstQuest::makeMap(json(R"([{"i":1,"g":1},{"i":3,"g":2},{"i":2,"g":1}])"));
    master.questGroupTable = ZqMstQuestGroup::makeMap(json(R"([{"i":1},{"i":2},{"i":1003}])"));
    // With the clock at 500, group 1002 still counts on its et of 500, while 1001 with 499 is
    // over. Group 1000 counts through its st although its et is 2, and 999 has neither and is left
    // out.
    master.eventGroups = ZqMstQuestGroup::makeVector(
        json(R"([{"i":1002,"et":500},{"i":1001,"et":499},{"i":1000,"st":1,"et":2},{"i":999}])"));
    ZqTimer::getInstance()->setClock(500);
    EXPECT_EQ(idsOf(master.getQuestGroupCleared(0)), std::vector<int>{});
    // Up to quest 2 only group 1 is reached; 3 adds group 2, which is listed first because greater
    // ids lead.
    EXPECT_EQ(idsOf(master.getQuestGroupCleared(2)), std::vector{1});
    EXPECT_EQ(idsOf(master.getQuestGroupCleared(3)), (std::vector{2, 1}));
    EXPECT_EQ(idsOf(master.getQuestWithGroup(1)), (std::vector{2, 1}));
    EXPECT_EQ(idsOf(master.getQuestGroupEvent()), (std::vector{1002, 1000}));
    EXPECT_TRUE(master.getQuestGroup(1000));
    // The id decides where to look: 999 is only among the events and 1003 only in the plain table,
    // so neither is found.
    EXPECT_FALSE(master.getQuestGroup(999) || master.getQuestGroup(1003));
}

TEST_F(Records, AWaveIsAnArrayOrOneEnemyAndItsLastBossCounts) {
    // The first wave is an array with two bosses, of which the later counts. The second is a
    // single enemy without a b, so it has no boss.
    const auto waves = ZqObjStageEnemy::makeVector(json(R"([[{"o":1,"b":1},{"o":2,"b":1},{"o":3}],
        {"h":"90","a":"120","r":3}])"));
    ASSERT_EQ(waves.value().size(), 2);
    EXPECT_EQ(waves->at(0)->boss->enemyNo, 2);
    EXPECT_FALSE(waves->at(1)->boss);

    const ZqObjEnemy& fresh = *waves->at(1)->enemies.at(0);
    // The working hit points start at the full 90, read from text, and r gives the turns left.
    EXPECT_EQ((std::vector<int>{fresh.hp, fresh.workHp, fresh.atk, fresh.turnsLeft, fresh.fixedTarget}),
              (std::vector{90, 90, 120, 3, ZqObjEnemy::kNoTarget}));
}

TEST_F(Records, ARoomsNoteAndBackgroundAreWrittenAsTextAndReadBack) {
    const ValueMap written = ZqObjRoom::make(json(R"({"c":5,"p":12})"))->convertValue();
    // The input has numbers here, but the written form is text, and reading it back must still
    // give 12.
    EXPECT_EQ(written.at("c"), Value("5"));
    EXPECT_EQ(written.at("p"), Value("12"));
    EXPECT_EQ(ZqObjRoom::make(json(objectJSON(written)))->bgNo, 12);
}

TEST(JsonWriter, WritesCompactTextThatTheParserReadsBack) {
    const std::string name = "\"名\\\n\t\x01";
    // A null value, a float, a byte and a map with integer keys are all written as null.
    const ValueMap map = {{"a", ValueVector{-5, true, ValueMap{}, Value(), 1.5f, std::uint8_t{1}, ValueMapIntKey{}}},
                          {"k\"", name}};
    EXPECT_EQ(objectJSON(map), R"({"a":[-5,true,{},null,null,null,null],"k\"":"\"名\\\n\t\u0001"})");
    EXPECT_EQ(Json::parse(objectJSON(map))->getString("k\""), name);
}

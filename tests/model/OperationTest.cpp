// What the operations make of replies that the real server does not send. Journey.Protocol covers the usual ones.

#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/net/ZqApiInfo.h"
#include "Classes/net/ZqApiItem.h"
#include "Classes/net/ZqApiMaster.h"
#include "Classes/net/ZqApiMission.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/net/ZqApiPurchase.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/net/ZqApiSkill.h"
#include "Classes/net/ZqResouce.h"
#include "common/Wire.h"
#include "platform/core/Files.h"
#include "tests/model/ScriptedServer.h"
#include "tests/support/ModelFixture.h"

using common::Settings;
using std::bind_front;

namespace {

using Paths = std::vector<std::string>;

// Runs the network operations against a local server. A test lines up answers with reply, starts
// an operation through statusOf or await, and then looks at the status, the model and the request
// that was sent. Each test begins with two creatures, 1 at level 9 and 2 at level 1, and a master
// table row for each.
class Operations : public ModelFixture {
protected:
    Operations() {
        Settings settings = Settings::current();
        // Members are built before the constructor body runs, so the server already has its
        // address here.
        settings.apiBaseUrl = settings.resourceBaseUrl = server.url();
        Settings::setCurrent(settings);
        data().sessionToken = "tok";
        ZqMaster::getInstance()->mobTable = ZqMstMob::makeMap(json(R"([{"i":1,"r":3},{"i":2,"r":1}])"));
        data().mobs = ZqObjMob::makeVector(json(R"([{"x":1,"i":1,"v":9},{"x":2,"i":2,"v":1}])"));
    }

    // Takes the inside of a JSON object without its braces and adds the status and the session
    // block; reply("", 312) sends {"stat":312,"ss":{"t":"900"}}. The t moves the game's clock to
    // 900, which later checks rely on.
    void reply(const std::string& members, int status = 200) {
        const std::string text =
            fmt::format(R"({{{}{}"stat":{},"ss":{{"t":"900"}}}})", members, members.empty() ? "" : ",", status);
        server.answer(common::encodeResponse(Settings::current(), text));
    }

    // Reads the latest request only, so it has to be called before the next operation sends its
    // own.
    const Json& sent() { return *json(common::decodeRequest(Settings::current(), server.lastRequest().body)); }
    static Paths& queue() { return ZqResouce::getInstance()->downloadQueue; }

    // The text "old" lets a test tell a file that was kept from one that was downloaded again.
    static void putFile(const std::string& path) {
        ZqResouce::createDirectory(std::filesystem::path(path).parent_path());
        Files::write(Zq::getResoucePath() + path, "old");
    }

    // Replaces the whole queue, so that index 0 is sure to be this path.
    int download(const std::string& path) {
        queue() = {path};
        return statusOf(bind_front(&ZqResouce::download, ZqResouce::getInstance(), 0));
    }

    ScriptedServer server;
};

}  // namespace

TEST_F(Operations, RequestsAreSignedAndCarryPendingCounters) {
    // The signature covers the time, so the clock is set first to make it predictable.
    ZqTimer::getInstance()->setClock(123);
    reply("", 312);
    EXPECT_EQ(statusOf(bind_front(ZqApiFriend::send, "42")), 312);
    EXPECT_EQ(sent().getString("xxm"), common::requestSignature(Settings::current(), "tok", 123));
    EXPECT_EQ(sent().getInt("xxt"), 123);
    // Sending a friend request raises counter 252 before the request is built, so the counter
    // already travels with it.
    EXPECT_EQ(sent().get("ds")->getInt("252"), 1);

    ZqData::saveWithCode("secret");
    reply("");
    statusOf(bind_front(ZqApiPurchase::finish, "receipt", "signature"));
    EXPECT_EQ(sent().getString("code"), "secret");
    // A purchase is finished under the account code, so it carries no session token and leaves the
    // pending counters where they are.
    EXPECT_FALSE(sent().get("token") || sent().get("ds"));
    // Without a token the signature is made over an empty one, and the time is now 900, taken from
    // the first reply.
    EXPECT_EQ(sent().getString("xxm"), common::requestSignature(Settings::current(), "", 900));
}

TEST_F(Operations, AfterTheTitleAReplyIsAppliedButOnlyTheStoreHearsOfIt) {
    reply(R"("i":[{"i":1,"c":1}])");
    reply("");
    bool storeHeard = false;
    // Both operations are under way when the title scene opens. The item reply must still reach
    // the model although its callback is dropped, while the store has to learn that its purchase
    // went through.
    ZqApiItem::getItem([](ApiStatus) { ADD_FAILURE() << "a replaced screen was called"; });
    ZqApiPurchase::finish("receipt", "signature", [&](ApiStatus) { storeHeard = true; });
    Zq::goTitleScene();
    runUntil([&] { return storeHeard; });
    EXPECT_TRUE(data().getItemWithID(1));
}

TEST_F(Operations, OnlyAWholeAccountCodeIsStored) {
    // Only 32 characters are accepted; other lengths turn a reply of 200 into 400. The good length
    // comes last, because a stored code would make loadWithCode non-empty for the rows after it.
    for (const auto& [length, status] : {std::pair{0, 400}, {31, 400}, {33, 400}, {32, 200}}) {
        reply(fmt::format(R"("c":"{}")", std::string(length, 'c')));
        EXPECT_EQ(statusOf(bind_front(ZqApiAuth::regist, "name")), status);
        EXPECT_EQ(ZqData::loadWithCode().empty(), status != 200);
    }
}

TEST_F(Operations, EachLoginKeepsThePlayerRecordButReplacesTheCreatureHistory) {
    reply(R"("u":{"n":"first"},"mh":[1,2],"i":"123456789")");
    await<RefPtr<ZqObjBonus>>(ZqApiAuth::start);
    // Keeps hold of the first record, to show that the second login writes into the same object.
    const RefPtr<ZqObjUser> user = data().user;

    // The new history replaces the old one and drops the 0, leaving only 2. The m block is not
    // taken up at login, so creature 3 stays unknown.
    reply(R"("u":{"n":"second"},"mh":[2,0],"m":{"x":3})");
    await<RefPtr<ZqObjBonus>>(ZqApiAuth::start);
    EXPECT_EQ(user->name, "second");
    EXPECT_EQ(data().mobHistory, std::vector{ZqInt(2)});
    // The second reply has no i, so the number from the first login stays, grouped in threes.
    EXPECT_EQ(data().UPID, "123,456,789");
    EXPECT_FALSE(data().getMobWithID(3));
}

// With the check on, the steps that fetch a patch would themselves be sent back to the title, for ever.
TEST_F(Operations, NewerResourcesStopOnlyWhatComesAfterTheDownloads) {
    // The last field tells whether the reply stops the operation. A stopped one shows an alert and
    // never calls back.
    const std::tuple<const char*, std::function<void(const ApiReply<>&)>, bool> cases[] = {
        {"check at the title", [](const auto& done) { ZqApiAuth::check(done, false); }, false},
        {"regist", bind_front(ZqApiAuth::regist, "name"), false},
        {"restore", bind_front(ZqApiAuth::restore, "id", "password"), false},
        {"a table", ZqApiMaster::getSkill, false},
        {"the events", ZqApiMaster::getQuestEvent, false},
        {"a folder's list", [](const auto& done) { ZqResouce::checkList("006", done, false); }, false},
        {"the patch list", ZqResouce::checkPatch, false},
        {"check on coming back", [](const auto& done) { ZqApiAuth::check(done, true); }, true},
        {"the player's items", ZqApiItem::getItem, true},
    };
    for (const auto& [name, operation, stopped] : cases) {
        // An alert left by the row before would end the wait below at once.
        alerts.clear();
        bool heard = false;
        server.answer(common::encodeResponse(Settings::current(), R"({"stat":200,"ss":{"r":"1"}})"));
        operation([&heard](ApiStatus) { heard = true; });
        // Waiting for either outcome lets a wrong one fail the check at once instead of running
        // into the time limit.
        runUntil([&] { return heard || !alerts.empty(); });
        EXPECT_EQ(heard, !stopped) << name;
    }
}

TEST_F(Operations, MissingEmptyAndWronglyTypedListsGiveTheirOwnStatus) {
    // The status ifMissing is heard when the reply lacks the key, and ifUseless when the key holds
    // an empty array, null, a number or a text. Only getUnit tells the two apart: 501 without mu,
    // 200 with a useless one.
    const struct {
        void (*operation)(const ApiReply<>&);
        const char* key;
        int ifMissing, ifUseless;
    } cases[] = {
        {ZqApiMaster::getMob, "m", 501, 501},   {ZqApiMaster::getMobEvo, "me", 501, 501},
        {ZqApiMaster::getGacha, "g", 501, 501}, {ZqApiMaster::getQuestEvent, "qe", 200, 200},
        {ZqApiMob::getUnit, "mu", 501, 200},    {ZqApiMob::getSkill, "ms", 200, 200},
        {ZqApiSkill::getSkill, "s", 200, 200},  {ZqApiFriend::getFriend, "f", 200, 200},
        {ZqApiInfo::getInfo, "f", 200, 200},    {ZqApiMission::getMission, "mi", 200, 200},
        {ZqApiShop::buyStamina, "m", 200, 200}, {ZqResouce::checkPatch, "l", 200, 200},
    };
    for (const auto& c : cases) {
        reply("");
        EXPECT_EQ(statusOf(c.operation), c.ifMissing) << c.key;
        for (const char* value : {"[]", "null", "7", R"("text")"}) {
            reply(fmt::format(R"("{}":{})", c.key, value));
            EXPECT_EQ(statusOf(c.operation), c.ifUseless) << c.key << value;
        }
    }
    // None of the useless lists may replace what was there before.
    EXPECT_EQ(ZqMaster::getInstance()->mobTable->size(), 2);
    EXPECT_EQ(data().mobs->size(), 2);
    EXPECT_TRUE(alerts.empty());

    // The same reply gave 200 above; without a creature list to attach the skills to, getSkill
    // answers 404.
    data().mobs.reset();
    reply("");
    EXPECT_EQ(statusOf(ZqApiMob::getSkill), 404);
    reply("");
    EXPECT_EQ(std::get<0>(await<RefPtr<ZqObjFriend>>(bind_front(ZqApiFriend::search, "1"))), 501);
}

TEST_F(Operations, GrowthRemovesMaterialsOnlyOnASuccessThatNamesTheCreature) {
    ZqObjMob* base = data().getMobWithID(1);
    const RefVector<ZqObjMob> materials = {data().getMobWithID(2)};
    // Here sent is the status in the reply and heard the one the callback gets. Without an object
    // under m the result is 404 whatever the server said, even for 400. With one, the server's
    // status passes through, and 400 still hands back the creature while 501 gives null.
    const struct {
        const char* members;
        int sent, heard;
        ZqObjMob* creature;
    } cases[] = {{"", 200, 404, nullptr},
                 {"", 400, 404, nullptr},
                 {R"("m":[{"x":1}])", 200, 404, nullptr},
                 {R"("m":{"x":1})", 501, 501, nullptr},
                 {R"("m":{"x":1})", 400, 400, base}};
    for (const auto& c : cases) {
        reply(c.members, c.sent);
        EXPECT_EQ(await<ZqObjMob*>(bind_front(ZqApiAction::startMix, base, materials)),
                  std::tuple(c.heard, c.creature));
        // No row is a full success, so both creatures must remain and the base must stay at level
        // 9.
        EXPECT_EQ(std::pair(data().mobs->size(), base->level.getInt()), std::pair(std::size_t{2}, 9));
    }
    // Unlike startMix, setSkill hands back its creature even with 501.
    reply("", 501);
    EXPECT_EQ(await<ZqObjMob*>(bind_front(ZqApiMob::setSkill, base, 5)), std::tuple(501, base));
}

TEST_F(Operations, ListsComeSorted) {
    // Sent in the order 10, 11, 12 and expected reversed: 12 has no master row, 11 has one with r
    // 1 and 10 one with r 3.
    reply(R"("m":[{"x":10,"i":1},{"x":11,"i":2},{"x":12,"i":404}])");
    const auto [status, drawn] =
        await<RecordList<ZqObjMob>>(bind_front(ZqApiShop::startGacha, ZqMstGacha::makePre(), 1));
    EXPECT_EQ((std::vector<int>{drawn->at(0)->uniqId, drawn->at(1)->uniqId, drawn->at(2)->uniqId}),
              (std::vector{12, 11, 10}));

    reply(R"("f":[{"fu":"late","fe":300},{"fu":"early","fe":100}])");
    statusOf(ZqApiFriend::getFriend);
    EXPECT_EQ(data().friends->front()->friendUniqId, "early");
    // The fetch time is the server's 900 from the reply, not the time of the device.
    EXPECT_EQ(data().friendFetchTime, 900);
    // A reply without f still counts as an answer: it clears the old list instead of leaving it in
    // place.
    reply("");
    statusOf(ZqApiFriend::getFriend);
    EXPECT_FALSE(data().friends);
}

TEST_F(Operations, OnlyASoloPlayerOrTheHostReportsForTheWholeQuest) {
    data().user = ZqObjUser::make(json(R"({"i":"me"})"));
    // The number is the expected parent flag. A single quest gives 1 whoever owns the room; in a
    // multi quest the room's ox must equal the player's own i.
    const std::tuple<QuestMode, const char*, int> cases[] = {
        {QuestMode::Single, "other", 1}, {QuestMode::Multi, "me", 1}, {QuestMode::Multi, "other", 0}};
    for (const auto& [mode, owner, parent] : cases) {
        data().questMode = mode;
        const auto room = ZqObjRoom::make(json(fmt::format(R"({{"ox":"{}"}})", owner)));
        reply("");
        await<ZqInt, RecordList<ZqObjDrop>, RecordList<ZqObjMob>>(bind_front(ZqApiQuest::startResult, room));
        EXPECT_EQ(sent().getInt("parent"), parent);
    }
    // Neither call may send anything with a null or empty first argument. The last path therefore
    // stays /quest/result, and it is the wait running out, with its exception, that passes the
    // test.
    ZqApiQuest::startSingle(nullptr, {});
    ZqApiQuest::makeRoom("", {});
    EXPECT_THROW(runUntil([&] { return server.lastRequest().path != "/quest/result"; }), std::runtime_error);
}

TEST_F(Operations, MasterDownloadsQueueOnlyWhatIsMissingButRenewAWholeBannerFolder) {
    for (const char* path : {"001/5.pvr.ccz", "009/1.pvr.ccz", "010/a.pvr.ccz"}) putFile(path);
    // Creature 5 needs a file in 001 and one in 002; the first is already there, so only the
    // second is queued.
    reply(R"("m":[{"i":5}])");
    statusOf(ZqApiMaster::getMob);
    // Folder 009 is emptied first, so 1 is queued again although it was there, and each entry
    // needs two files. In 010 the present file is kept, and the 7 in e is dropped because it is
    // not text.
    reply(R"("g":[{"i":1},{"i":2}],"e":["a",7])");
    statusOf(ZqApiMaster::getGacha);
    EXPECT_EQ(queue(), (Paths{"002/5.pvr.ccz", "009/1.pvr.ccz", "009/1k.pvr.ccz", "009/2.pvr.ccz", "009/2k.pvr.ccz"}));
    EXPECT_FALSE(Files::exists("009/1.pvr.ccz"));
    EXPECT_TRUE(Files::exists("010/a.pvr.ccz"));
    EXPECT_EQ(ZqMaster::getInstance()->eventBanners, Paths{"a"});
}

TEST_F(Operations, AFailedDownloadLeavesTheOldFileAndShowsNoAlert) {
    putFile("001/1.pvr.ccz");
    // Leaves a counter pending, to show below that a download neither carries it nor uses it up.
    ZqDataStore::getInstance()->raise("15");
    // A body of five bytes is given 100 as its length, so the transfer breaks off and counts as
    // status 0 in spite of the 200.
    server.answer("stump", 200, 100);
    EXPECT_EQ(download("001/1.pvr.ccz"), 0);
    server.answer("", 500);
    EXPECT_EQ(download("001/1.pvr.ccz"), 500);
    EXPECT_EQ(Files::read("001/1.pvr.ccz"), "old");

    server.answer("new");
    EXPECT_EQ(download("001/1.pvr.ccz"), 200);
    EXPECT_EQ(Files::read("001/1.pvr.ccz"), "new");
    EXPECT_FALSE(sent().get("ds") || sent().get("token") || ZqDataStore::getInstance()->getPendingData().empty());
    EXPECT_TRUE(alerts.empty());
    // An index outside the queue is answered with 404, and no reply has been lined up for it.
    EXPECT_EQ(statusOf(bind_front(&ZqResouce::download, ZqResouce::getInstance(), -1)), 404);
}

TEST_F(Operations, DownloadsCannotWriteOutsideTheContentFolders) {
    // This is the file that holds the account code, so a write that reached it would change what
    // loadWithCode returns.
    const std::string account = "3174245f4bef23d4ec44c8ad7b8817d2";
    ZqData::saveWithCode("mine");
    ZqResouce::createDirectory("001");
    // In turn: a bare file name, a way back out of a content folder, an absolute path, a path
    // above the root, a folder without a file name, and a folder that does not exist. Each ends in
    // 401 although the server answers with 200.
    for (const std::string& path : Paths{account, "001/../" + account, Zq::getResoucePath() + account, "../escaped",
                                         "001/", "002/folder-is-missing"}) {
        server.answer("theirs");
        EXPECT_EQ(download(path), 401) << path;
    }
    // Clearing the downloads removes the content folders but must leave the account code beside
    // them.
    ZqResouce::removeDirectoryAll();
    EXPECT_FALSE(Files::isDirectory(Zq::getResoucePath() + "001"));
    EXPECT_EQ(ZqData::loadWithCode(), "mine");
}

/*
 * Feeds replies straight into `ZqHttp::handleResponse`, without a network, and checks what they
 * change. `receive` first resets the token, versions, clock and pending counter to known old
 * values, so a test can tell what was taken over from what was left alone. Alerts, upcalls and the
 * callback's status are recorded, and as some outcomes come only when an alert is closed, the
 * tests close it themselves.
 */
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqHttp.h"
#include "common/Wire.h"
#include "platform/net/HttpClient.h"
#include "tests/support/ModelFixture.h"

namespace {

// Differs from all the statuses used here, so it means that the callback has not run.
constexpr int kNoCall = -1;
constexpr int kOldClock = 77;

class Transport : public ModelFixture {
protected:
    // Packs the text as a server's successful reply, so that it passes through the real decoding.
    static HttpResponse coded(const std::string& text) {
        return {.succeeded = true, .status = 200, .body = common::encodeResponse(common::Settings::current(), text)};
    }

    /// Hands a reply to a client that has a token, a clock and a pending counter in its file.
    void receive(const HttpResponse& response, bool checkVersion = true) {
        alerts.clear();
        upcalls.clear();
        heard = kNoCall;
        data().sessionToken = "old";
        // With both versions at 1, a "1" in a reply is current and anything higher is newer.
        data().patchVersion = data().rebootVersion = 1;
        ZqTimer::getInstance()->setClock(kOldClock);
        ZqDataStore::releaseAll();
        // This leaves a counter pending both in memory and in the file; the replies below send 3
        // for it.
        Zq::setTutorialNo(2);
        const auto callback = [this](ApiStatus status, const Json* root) {
            heard = status;
            // -1 stands for no root at all, which keeps it apart from a root without members,
            // which gives 0.
            heardMembers = root ? static_cast<int>(root->size()) : -1;
        };
        ZqHttp::handleResponse(response, callback, checkVersion);
    }

    static bool hasPending() { return !ZqDataStore::getInstance()->getPendingData().empty(); }
    static bool hasPendingFile() { return !Zq::loadFile("3bb1e7539aacc603123fd2c21f2e45b5").empty(); }

    int heard = kNoCall;
    int heardMembers = 0;
};

}  // namespace

// Each row may fail several checks, and the expected alert shows which one comes first: "m" at "1"
// wins over newer versions. The clock tells how far the reply got. It stays at 77 when "m" or a
// version stops it, and is 900 once those are passed, even if "stat" is then missing or 502.
// Numbers may come as text or as plain numbers.
TEST_F(Transport, EachStatusInTheOrderOfTheChecks) {
    const std::vector<std::string> title = {"title"};
    const struct {
        const char* members;  // Of the status block, then of the root.
        const char* stat;
        bool checkVersion;
        int clock;
        const char* alert;  // The start of its message.
        std::vector<std::string> onClose;
        int heard;
    } cases[] = {
        {R"("m":"0","r":"1","b":1,"a":2)", R"("stat":200)", true, 900, nullptr, {}, 200},
        {R"("m":"2")", R"("stat":311)", true, 900, nullptr, {}, 311},
        {R"("m":"1","r":"2","b":2,"a":3)", R"("stat":200)", true, kOldClock, "現在メンテ", title, kNoCall},
        {R"("r":"2","a":3)", R"("stat":200)", true, kOldClock, "更新データ", title, kNoCall},
        {R"("b":"2","a":3)", R"("stat":200)", true, kOldClock, "更新データ", title, kNoCall},
        {R"("r":"2","b":2)", R"("stat":200)", false, 900, nullptr, {}, 200},
        {R"("r":"2","a":3)", R"("stat":200)", false, kOldClock, "最新バージョン", {"browser", "title"}, kNoCall},
        {R"("m":"0")", R"("other":200)", true, 900, "システムエラー", title, kNoCall},
        {R"("m":"0")", R"("stat":502)", true, 900, "現在メンテ", title, kNoCall},
        {R"("m":"0")", R"("stat":501)", true, 900, "通信エラー", {}, 501},
    };
    for (const auto& c : cases) {
        const std::string text =
            fmt::format(R"({{"xx":"new","ds":{{"90":3}},"ss":{{"t":"900",{}}},{}}})", c.members, c.stat);
        SCOPED_TRACE(text);
        receive(coded(text), c.checkVersion);

        // Token and counters are taken over before any check.
        EXPECT_EQ(data().sessionToken, "new");
        EXPECT_EQ(Zq::getTutorialNo(), 3);
        EXPECT_FALSE(hasPending() || hasPendingFile());
        EXPECT_EQ(Zq::getTimerNow(), c.clock);
        ASSERT_EQ(alerts.size(), c.alert ? 1 : 0);
        if (c.alert) {
            EXPECT_TRUE(alerts[0].message.starts_with(c.alert)) << alerts[0].message;
            // While the alert is open the callback has not run; status 501 is handed over on
            // closing, and the other alerts lead to the title instead.
            EXPECT_EQ(heard, kNoCall);
            alerts[0].close();
        }
        EXPECT_EQ(upcalls, c.onClose);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(Transport, WithoutTheVersionCheckANewerRebootVersionIsSaved) {
    receive(coded(R"({"stat":200,"ss":{"b":5,"r":"9"}})"), false);
    // Dropping the object makes the next `data()` load from storage, which proves that the 5 was
    // saved. The "r" of 9 leaves the patch version at 1.
    ZqData::releaseAll();
    EXPECT_EQ(std::pair(data().rebootVersion, data().patchVersion), std::pair(5, 1));
}

TEST_F(Transport, AnUnusableReplyChangesNothingAndIsALinkError) {
    const HttpResponse good = coded(R"({"xx":"new","ds":{},"stat":200,"ss":{"t":"900"}})");
    // The second reply has a good body but a failed transfer, so the body must not be looked at.
    // The last is 100000 open brackets, nesting that a parser has to refuse instead of following
    // it down.
    const HttpResponse cases[] = {
        {},
        {.succeeded = false, .status = 503, .body = good.body},
        {.succeeded = true, .status = 200, .body = ""},
        {.succeeded = true, .status = 200, .body = good.body.substr(0, good.body.size() / 2)},
        {.succeeded = true, .status = 200, .body = "<html>Sign in to this network</html>"},
        coded(std::string(100000, '[')),
    };
    for (const HttpResponse& response : cases) {
        receive(response);
        alerts.at(0).close();
        EXPECT_EQ(std::pair(heard, heardMembers), std::pair(501, -1));
        EXPECT_EQ(std::pair(data().sessionToken, Zq::getTimerNow()), std::pair(std::string("old"), kOldClock));
        // The counter stays pending in memory and in the file, as the reply confirmed nothing.
        EXPECT_TRUE(hasPending() && hasPendingFile());
    }
}

// Once the text decodes as JSON, the callback gets its root even with the error: two members for
// the array, 0 for the bare number. The counter is gone from memory by then, but its file stays.
TEST_F(Transport, JsonWithoutAStatusBlockIsALinkErrorThatStillCarriesItsRoot) {
    for (const auto& [text, members] : {std::pair{R"({"stat":200})", 1}, {"[1,2]", 2}, {"7", 0}}) {
        receive(coded(text));
        alerts.at(0).close();
        EXPECT_EQ(std::pair(heard, heardMembers), std::pair(501, members));
        EXPECT_FALSE(hasPending());
        EXPECT_TRUE(hasPendingFile());
    }
}

/*
 * Plays the gacha from its page through the question, the show and the uncovering to the creatures
 * owned. The four journeys cover paid and ticket draws, setbacks, a draw that costs two things at
 * once, and the tutorial's trial draw. Each compares what the screen says with the client's data
 * or with the server's account and request counts, so that a draw refused on the client can be
 * told from one that was sent. Pictures, sounds and covers are checked against fixed moments, so a
 * change to the show's timing has to be made here too.
 */
#include <set>

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/support/GachaSteps.h"
#include "tests/support/Journey.h"

using namespace gachaSteps;
using Fault = TestServer::Fault;

namespace {

constexpr int kTicket = 4001;
constexpr const char* kDrawPath = "/gacha/start";

const RefVector<ZqObjMob>& owned() {
    return *ZqData::getInstance()->mobs;
}

// Drags to the left, which brings the next gacha's page. The wait lets the page come to rest
// before anything on it is tapped.
void turnPage(Player& player) {
    player.settle();
    player.drag({600, 700}, {150, 700});
    player.wait(0.5);
}

/// Plays the show from the swipe to the grid, with a picture of each phase.
void filmShow(Player& player, double gridAt) {
    double now = 0;
    for (const double moment : {0.15, 0.6, 0.8, 1.3, 1.95, 3.2, 4.9, 5.35, 5.55, 6.0, 6.9, 7.75, 8.05, 8.3}) {
        // The moments count from the swipe, so each wait is only the step from the last one: 0.15,
        // then 0.45, then 0.2 seconds.
        player.wait(moment - std::exchange(now, moment));
        player.screenshot(fmt::format("show-{:.2f}", moment));
    }
    // The grid has to appear within a quarter of a second of `gridAt`, on either side: it must be
    // missing just before, and is then given half a second to come. For eleven creatures `gridAt`
    // is 14.55, so the last wait is 14.55 - 0.25 - 8.3 = 6 seconds.
    player.wait(gridAt - 0.25 - now);
    EXPECT_FALSE(player.sees("ガチャ結果"));
    player.waitFor("ガチャ結果", 0.5);
}

/// From the swipe to the grid of one creature, each sound comes at its moment.
void hearShow(Player& player) {
    struct Cue {
        int sound;
        double moment;
    };
    std::vector<Cue> heard;
    double now = 0;
    // Time is counted in frames played, so the moments do not depend on how fast the test runs.
    player.beforeFrame = [&] { now += Player::kFrame; };
    log::setObserver([&](log::Level level, const std::string& message) {
        // This observer stands in for the usual watch on warnings, so it has to fail on them
        // itself.
        EXPECT_LT(level, log::Level::Warning) << message;
        // The number follows the last "SE" in the message, and `stoi` stops at the first character
        // after it that is no digit.
        if (message.starts_with("effect ")) heard.push_back({std::stoi(message.substr(message.rfind("SE") + 2)), now});
    });
    throwKey(player);
    player.wait(8.8);
    // Both hooks hold references to locals of this function. They must be replaced before the
    // assertion below, which returns at once when it fails.
    Player::watchWarnings();
    player.beforeFrame = {};

    // Moments are seconds after the first sound, not after the swipe. Sound 16, for one, may come
    // between 3.05 and 3.25 seconds after sound 9.
    const Cue cues[] = {{9, 0}, {15, 1.1}, {16, 3.15}, {17, 5.15}, {18, 8.05}};
    ASSERT_EQ(heard.size(), std::size(cues));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].sound, cues[i].sound);
        EXPECT_NEAR(heard[i].moment - heard[0].moment, cues[i].moment, 0.1) << cues[i].sound;
    }
}

void drawOne(Player& player) {
    player.tap("1回ガチャ");
    player.answer("時の召喚ガチャ\n1 回\n\nvoz 5個\n（55個 >> 50個）\n\nガチャを開始しますか？", "はい");
    player.waitFor<ActionGachaLayer>();
    // Too early.
    player.drag({375, 400}, {375, 700}, 0.1);
    for (int moment = 1; moment <= 4; ++moment) {
        player.wait(0.6);
        player.screenshot(fmt::format("opening-{}", moment));
    }
    player.wait(0.5);
    // Swipes that must not start the show: too short, the wrong way, sideways, and with no
    // movement at all. The picture checked below is still there only if none of them did.
    for (const Vec2 feeble : {Vec2{0, 50}, {0, -200}, {300, 0}, {0, 0}}) {
        player.drag({375, 400}, Vec2{375, 400} + feeble);
    }
    player.wait(1);
    ASSERT_TRUE(player.sees("700.006.png"));

    hearShow(player);
    player.waitFor("ガチャ結果");
    player.wait(0.3);
    player.tapAt(Player::kMiddle);
    player.waitFor<MobStatusLayer>();
    player.wait(1.5);
    player.shot("new-creature");
    // Taps in a corner until the layer is gone, so the number of taps that the end takes does not
    // matter.
    player.tapAtUntil({10, 1320}, "the draw's end", [&] { return !player.find<ActionGachaLayer>(); });
}

void drawEleven(Player& player) {
    // The species owned before the draw, noted now because the draw adds to the same list.
    std::set<int> known;
    for (const ZqObjMob* creature : owned()) known.insert(creature->masterId);
    player.tap("11連ガチャ");
    player.waitFor("はい");
    player.shot("question");
    player.answer("11 回\n\nガチャ 1 回分サービス！\nvoz 50個\n（50個 >> 0個）", "はい");
    throwKey(player);
    // Each creature adds 0.6 seconds to the show: eleven give 7.95 + 6.6 = 14.55.
    filmShow(player, 7.95 + 0.6 * 11);
    player.wait(0.3);
    player.shot("covered");

    std::vector<std::string> covers;
    const auto middleOf = [](const Node& node) {
        return node.convertToWorldSpace({node.getContentSize().width / 2, node.getContentSize().height / 2});
    };
    for (int i = 0; i < 11; ++i) {
        const Query cover("a cover", [](const Node& node) { return captionOf(node).starts_with("003.20"); });
        const Node& shown = *player.waitFor(cover.nth(i));
        covers.push_back(captionOf(shown));
        // A cover lies over its icon, middle on middle, whatever the size of our pictures.
        const Node* icon = shown.getParent()->getChildByTag(shown.getTag() - 100);
        ASSERT_TRUE(icon) << "the icon under cover " << i;
        EXPECT_NEAR(middleOf(shown).x, middleOf(*icon).x, 1) << "cover " << i;
        EXPECT_NEAR(middleOf(shown).y, middleOf(*icon).y, 1) << "cover " << i;
    }
    // The covers' picture names rise with rarity, so sorted names mean that rarity never falls
    // along the grid.
    EXPECT_TRUE(std::ranges::is_sorted(covers)) << "the rarest come last";

    int firstSeen = 0;
    // `insert` reports true only for a species not yet in the set. One drawn twice therefore
    // counts once, and one owned before counts not at all. `revealAll` must come to the same
    // number.
    for (const ZqObjMob* creature : owned()) firstSeen += known.insert(creature->masterId).second;
    int frame = 0;
    player.beforeFrame = [&] {
        // The counter is never reset, so only the tenth frame of the uncovering is pictured.
        if (++frame == 10) player.screenshot("reveal");
    };
    EXPECT_EQ(revealAll(player), firstSeen);
    player.beforeFrame = {};
    player.shot("uncovered");
    player.tapAt(Player::kMiddle);
    player.wait(0.1);
    player.screenshot("closing");
    player.waitUntilGone(Query::of<ActionGachaLayer>());
}

}  // namespace

TEST_F(Journey, Gacha) {
    // Exactly enough for the three draws: 5 and 50 voz, and one ticket. Any further try must end
    // in a refusal.
    const auto account = server.makeAccount({.grant = {.premium = 55, .items = {{kTicket, 1}}}});
    play([&](Player& player) {
        player.logIn(account);
        player.openMenu(Player::Menu::Gacha);
        player.shot("page");
        player.tap("009/1.pvr.ccz");
        player.waitFor<WebDialog>();
        player.wait(0.5);
        player.shot("odds");
        player.tap("とじる");
        player.waitUntilGone(Query::of<WebDialog>());

        drawOne(player);
        // Three starters and the one drawn. Eleven more make 15 below, and the ticket's creature
        // makes 16 on the server.
        EXPECT_EQ(owned().size(), 4u);
        drawEleven(player);
        EXPECT_EQ(owned().size(), 15u);

        turnPage(player);
        player.shot("ticket-page");
        player.tap("ガチャ開始");
        player.answer("チケットガチャ\n1 回\n\n召喚チケット 1個\n（1個 >> 0個）", "はい");
        watchDraw(player);
        player.tap("ガチャ開始");
        player.answer("このガチャをするには\n「召喚チケット 1個」\nが必要です。");

        player.drag({150, 700}, {600, 700});
        player.wait(0.5);
        player.tap("11連ガチャ");
        player.waitFor("はい");
        player.shot("too-little");
        player.answer("vozが不足してまします。\n（必要voz　50個）", "はい");
        player.waitFor("価格  ¥120");
        player.goBack();
        EXPECT_EQ(player.hub()->currentLayer->screenId, ScreenId::Shop);
    });

    const auto state = server.account(account.id);
    EXPECT_EQ(state.premium, 0);
    EXPECT_EQ(state.creatures.size(), 16u);
    // One request for each draw that was paid for. The tries without a ticket and without voz were
    // stopped before they reached the server.
    EXPECT_EQ(server.requestCount(kDrawPath), 3);
    // A log that is missing reads as empty text, so the two checks fail on it instead of the test
    // breaking off.
    const std::string events = Files::read(dataDirectory() / "events.log").value_or("");
    EXPECT_NE(events.find("event gacha_start 1"), std::string::npos);
    EXPECT_NE(events.find("event gacha_start 2"), std::string::npos);
}

TEST_F(Journey, GachaSetbacks) {
    const auto account = server.makeAccount({.grant = {.premium = 5}});
    play([&](Player& player) {
        player.logIn(account);
        const auto& gachas = *ZqMaster::getInstance()->gachaList;
        // By the server's clock, since the account check sets the game's own back to it.
        gachas[1]->endTime = server.time() - 1;
        // No pictures are known under this id, so the packaged ones stand in.
        gachas[0]->id = 77;
        player.openMenu(Player::Menu::Gacha);
        turnPage(player);
        EXPECT_TRUE(player.sees("009/0.pvr.ccz"));
        EXPECT_FALSE(player.sees("ガチャ開始"));

        // Neither a refusal nor a success without creatures shows anything.
        for (const int status : {400, 200}) {
            server.refuse(kDrawPath, status);
            player.tap("1回ガチャ");
            player.answer("ガチャを開始しますか？", "はい");
            player.settle();
            EXPECT_FALSE(player.find<ActionGachaLayer>());
        }
        EXPECT_EQ(server.requestCount(kDrawPath), 2);

        // A creature of a species that the client has no data for. The layer is opened directly,
        // without a draw on the server, and the show must still run to its end.
        const RefPtr<ZqObjMob> stranger = ZqObjMob::createShadow(1, 1);
        stranger->master = nullptr;
        player.hub()->pushModalLayer(ActionGachaLayer::create({stranger}, gachas[0]), z::CutScene);
        player.waitFor("009/0k.pvr.ccz");
        watchDraw(player);

        player.openMenu(Player::Menu::Home);
        // Opening the page asks the server to check the account. When that fails, the player lands
        // on the title, where there is no hub.
        server.fail("/auth/check", Fault::DropBefore);
        player.openMenu(Player::Menu::Gacha);
        player.answer("通信エラーが発生しました");
        player.waitUntil("the title", [&] { return !player.hub(); });
    });
}

TEST_F(Journey, GachaOfTwoCosts) {
    const auto account = server.makeAccount({.grant = {.premium = 50, .items = {{kTicket, 9}}}});
    play([&](Player& player) {
        player.logIn(account);
        // Gives the first gacha a ticket price on top of its voz. One draw can then be paid, but
        // eleven need ten tickets and the account has nine, although its 50 voz would do.
        ZqMaster::getInstance()->gachaList->front()->ticketItemId = kTicket;
        player.openMenu(Player::Menu::Gacha);
        player.tap("1回ガチャ");
        player.answer("voz 5個\n（50個 >> 45個）\n召喚チケット 1個\n（9個 >> 8個）\n", "いいえ");
        player.tap("11連ガチャ");
        player.answer("「召喚チケット 10個」\nが必要です。");
    });
    EXPECT_EQ(server.requestCount(kDrawPath), 0);
}

TEST_F(Journey, TrialGacha) {
    const auto account = server.makeAccount({.tutorialStep = TutorialNo::Gacha});
    play([&](Player& player) {
        player.logIn(account);
        player.waitFor<TutorialLayer>();
        player.tapAtUntil({10, 1320}, "the talk to end", [&] { return !player.find<TutorialLayer>(); });
        player.openMenu(Player::Menu::Gacha);
        player.waitFor("青いボタンを押すヌプ！");
        player.shot("talk");
        drawTrial(player);
        player.wait(0.5);
        player.shot("question");

        // A "keep" that does not get through, and one whose answer is lost, each followed by a redraw.
        for (const Fault fault : {Fault::DropBefore, Fault::DropAfter}) {
            server.fail("/gacha/pre_commit", fault);
            keepTrial(player);
            player.answer("通信エラーが発生しました");
            reachTrialQuestion(player);
            redrawTrial(player);
            player.waitFor("青いボタンを押すヌプ！");
            drawTrial(player);
            // Whatever became of the "keep", the client must still stand at the same step with
            // only its three starters.
            EXPECT_EQ(Zq::getTutorialNo(), TutorialNo::Gacha);
            EXPECT_EQ(owned().size(), 3u);
        }
        keepTrial(player);
        player.waitUntilGone(Query::of<ActionGachaLayer>());
        EXPECT_GE(Zq::getTutorialNo(), TutorialNo::Farewell);
        EXPECT_EQ(owned().size(), 4u);
        player.waitFor<TutorialLayer>();
        player.shot("kept");
    });
    // Four and no more: the "keep" whose answer was lost must not leave a creature of its own
    // beside the one finally kept.
    EXPECT_EQ(server.account(account.id).creatures.size(), 4u);
}

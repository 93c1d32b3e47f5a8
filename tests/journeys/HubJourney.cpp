/*
 * Exercises what the main scene offers to its screens: history, header, alerts, rewards, the help
 * dialog, a pager and the loading and iris effects. The build functions supply sample screens that
 * form a chain, where the menu opens the list and a list row opens the last step. walkHistory goes
 * back one step and returns the list, and answerAlerts asks its questions from that screen, so
 * both must run before turnPages replaces the layer.
 */
#include "Classes/model/ZqData.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/MainSceneHeader.h"
#include "Classes/ui/RewardView.h"
#include "Classes/ui/SwipeLight.h"
#include "Classes/ui/SwipeView.h"
#include "Classes/ui/WebDialog.h"
#include "Classes/ui/WiperObject.h"
#include "tests/support/Journey.h"
#include "tests/support/SampleScreens.h"

namespace {

constexpr const char* kHelpPage = "e974c5a1dcd5eb7d6a4cc5bd7fcb2302";

// The label is found by its tag and not by its text, so a failed check reports the value that
// stands there.
std::string headerText(Player& player, int part) {
    return player.hub()->getChildByTag(tag::Header)->getChildByTag<Label>(part)->getString();
}

void watchStamina(Player& player) {
    EXPECT_EQ(headerText(player, MainSceneHeader::kMoney), "1,234,567");
    EXPECT_EQ(headerText(player, MainSceneHeader::kStamina), "29");
    // A point takes 300 s: after 240 s the header still reads 29, and 60 s more bring 30.
    player.skipTime(240);
    player.wait(2);
    EXPECT_EQ(headerText(player, MainSceneHeader::kStamina), "29");
    player.skipTime(60);
    player.wait(2);
    EXPECT_EQ(headerText(player, MainSceneHeader::kStamina), "30");
    // The prefix matches any time from 04:59 down to 04:50, which leaves room for the seconds
    // spent waiting.
    EXPECT_TRUE(player.sees("04:5"));
    // 3000 s would be enough for ten points, but the value stops at 31 and the countdown rests at
    // zero, so 31 is this account's maximum.
    player.skipTime(3000);
    player.wait(2);
    EXPECT_EQ(headerText(player, MainSceneHeader::kStamina), "31");
    EXPECT_TRUE(player.sees("00:00"));
}

void buildLastStep(SampleScreen& screen) {
    screen.addHistoryBackButton(SampleScreen::History::Drop);
    addNode(&screen, WiperObject::create(), at::centre(0, -150))->actionOpen(0);
}

void buildRows(SampleScreen& screen) {
    screen.addCornerButton("100.064.png", "更 新", {.size = 34, .outline = {{30, 120, 70, 255}, 4}}, [] {});
    screen.addScrollView();
    screen.resetRows(9);
    for (int i = 0; i < 9; ++i) {
        SpriteMenu* row = screen.addRowButton("101.121.png", i, [&screen] {
            screen.scene->nextLayer([] { return SampleScreen::create("おわり", buildLastStep); });
        });
        addLabel(row, fmt::format("{}ばんめ", i + 1), {.size = 28, .align = Align::Left, .outline = {{40, 40, 20}, 3}},
                 at::centre(170, 10, 0));
    }
}

void buildMenu(SampleScreen& screen) {
    // nextLayer receives a function that makes the screen, not the screen itself. The inner
    // function captures nothing, so it does not depend on the menu still being alive when it is
    // called.
    const auto open = [&screen] { screen.scene->nextLayer([] { return SampleScreen::create("リスト", buildRows); }); };
    screen.addMenu(
        {{.text = "すすむ", .open = open, .requiredRank = 12}, {.text = "まだ", .open = open, .requiredRank = 13}});
}

SampleScreen& walkHistory(Player& player) {
    player.shot("menu");
    player.tap("RANK 13");
    // The account has rank 12, so the entry for rank 13 must not start a change of layer.
    EXPECT_FALSE(player.hub()->busy);
    player.tap("すすむ");
    player.shot("rows");
    player.tap("9ばんめ");
    player.wait(1);
    player.shot("last-step");
    EXPECT_TRUE(player.sees("おわり"));
    player.goBack();
    EXPECT_TRUE(player.sees("1ばんめ"));
    EXPECT_FALSE(player.hub()->checkKeepLayer());
    return dynamic_cast<SampleScreen&>(*player.hub()->currentLayer);
}

void answerAlerts(Player& player, SampleScreen& screen) {
    std::string answers;
    const auto ask = [&] {
        screen.ask(
            "しつもん", "とても長い文章は、ウィンドウの幅に合わせて折り返されます。\n\nよろしいですか？",
            [&] { answers += "yes "; }, [&] { answers += "no "; });
    };
    ask();
    player.wait(0.4);
    player.shot("question");
    // This spot lies on a list row. If the tap passed through the alert, the row would open the
    // last step and the hub would be busy.
    player.tapAt({375, 960});
    EXPECT_FALSE(player.hub()->busy) << "the row under the alert took the tap";
    // The position is read while the alert is still open, because the second tap has to land there
    // after the first has already answered. Only "yes " may be added; the "no " in the final
    // string comes from the second question.
    const Vec2 no = centreOf(*player.waitFor("いいえ"));
    player.tap("はい");
    player.tapAt(no);
    player.waitUntilGone(Query::of<AlertView>());
    ask();
    player.answer("よろしいですか", "いいえ");
    screen.refuse("おことわり", "できません。", [&] { answers += "closed"; });
    player.answer("できません。");
    EXPECT_EQ(answers, "yes no closed");
}

void receiveRewards(Player& player) {
    const std::pair<const char*, const char*> rewards[] = {
        {R"({"t":20,"v":12345})", "12,345 G\n\n\nゲットしました！"},
        {R"({"t":30,"v":5})", "voz\n5 個\n\nゲットしました！"},
        {R"({"t":1,"k":1,"v":7})", "Lv.7 アレク\n\n\nゲットしました！"},
    };
    for (const auto& [json, text] : rewards) {
        RewardView* view = RewardView::create(ZqObjDrop::make(Json::parse(json).get()));
        view->setTitle("プレゼント");
        player.hub()->pushModalLayer(view, z::Alert);
        // Each text has three line breaks of its own after the six in front, whether or not it has
        // a line for the amount, so the closing words stand on the tenth line every time.
        EXPECT_EQ(view->getMessage(), std::string(6, '\n') + text);
        player.wait(0.4);
        player.shot("reward");
        player.answer("ゲットしました");
    }
}

void browseHelp(Player& player, TestServer& server) {
    int closed = 0;
    WebDialog* dialog = WebDialog::create();
    dialog->enableBackButton();
    dialog->exitCallback = [&](MainScene*, MainLayers*) { ++closed; };
    player.hub()->pushModalLayer(dialog, z::WebDialog);
    // Cleared before the first load, so that the count of 2 below covers just the help page and
    // the link followed from it.
    server.clearRequests();
    dialog->loadResoucePage(kHelpPage);
    player.waitFor("マルチプレイ");
    player.shot("help");
    player.tap("クエストとバトル");
    // This heading is on the help page but not on the linked one, so its absence proves that the
    // link was followed, and its return that the back button worked.
    player.waitUntilGone("レベル上限解放");
    player.shot("followed-link");
    EXPECT_EQ(server.requestCount("/resouce/html"), 2);
    player.tap("100.037.png");
    player.waitFor("レベル上限解放");

    // Unescaped, this id would name the help page and a fragment.
    dialog->loadResoucePage(fmt::format("{}#top", kHelpPage));
    // The test expects no new text to appear, so there is nothing to wait for but a fixed time.
    player.wait(1);
    EXPECT_FALSE(player.sees("レベル上限解放"));

    const Vec2 close = centreOf(*player.waitFor("とじる"));
    // Both taps use the position read beforehand, as the button may be leaving by the second. The
    // exit callback must still run just once.
    player.tapAt(close);
    player.tapAt(close);
    player.waitUntilGone(Query::of<WebDialog>());
    EXPECT_EQ(closed, 1);
}

void turnPages(Player& player) {
    std::vector<int> turns;
    SwipeView* pager = SwipeView::create({0, 0, 750, 700});
    for (int i = 0; i < 3; ++i) {
        Layer* page = Layer::create();
        pager->addInnerLayer(page);
        addLabel(page, fmt::format("ページ{}", i), {.size = 60}, at::centre());
    }
    SwipeLight* dots = SwipeLight::create(3, 1);
    pager->setChangeIndexCallback([&](SwipeView*, int index) {
        turns.push_back(index);
        dots->setIndex(index);
    });
    // The callback is already set here, yet the turns expected at the end are only 2 and 1: a page
    // chosen through setIndex is not reported, only one reached by a swipe.
    pager->setIndex(1);
    // The builder holds its own references, so the pager and the dots stay alive until it adds
    // them to the screen.
    player.hub()->changeLayer(
        SampleScreen::create("ページ", [pager = RefPtr(pager), dots = RefPtr(dots)](SampleScreen& screen) {
            screen.addChild(pager.get());
            addNode(&screen, dots.get(), at::bottom(0, 100));
        }));
    player.shot("pager");
    EXPECT_TRUE(player.sees("ページ1"));

    const struct {
        Vec2 drag;
        int page;
    } swipes[] = {{{-136, 0}, 1}, {{-137, 0}, 2}, {{-300, 0}, 2}, {{300, 500}, 2}, {{200, 0}, 1}};
    // From page 1 a drag of 136 is too short and 137 turns the page. On page 2, the last, a
    // further drag left changes nothing, nor does a drag of 300 across and 500 up, which is mostly
    // vertical. Page 2 stands at x = -1500.
    for (const auto& [drag, page] : swipes) {
        const Vec2 start{375, 500};
        player.drag(start, start + drag);
        player.wait(0.4);
        EXPECT_EQ(pager->getIndex(), page);
        EXPECT_NEAR(pager->getPositionX(), -750 * page, 0.01);
        EXPECT_EQ(dots->getChildByTag(page)->getOpacity(), 210);
    }
    EXPECT_EQ(turns, (std::vector{2, 1}));
}

void closeIris(Player& player) {
    player.hub()->StartLoading();
    // Two starts are followed by a single end, and the picture must still go: starts are not
    // counted.
    player.hub()->StartLoading();
    player.wait(0.3);
    player.screenshot("loading");
    player.hub()->EndLoading();
    player.wait(0.7);
    EXPECT_FALSE(player.sees("100/200.png"));

    constexpr Vec2 kCorner{30, 1280};
    const Bitmap open = player.capture();
    int covered = 0;
    player.hub()->closeIris({}, [&] { ++covered; });
    // The iris closes from the edges inward, so early on the corner has changed colour while the
    // middle has not. The callback must wait for the full closing: not yet called after about 0.6
    // s, called once a second later.
    player.wait(0.2);
    player.screenshot("iris");
    const Bitmap closing = player.capture();
    EXPECT_EQ(Player::colorAt(closing, Player::kMiddle), Player::colorAt(open, Player::kMiddle));
    EXPECT_NE(Player::colorAt(closing, kCorner), Player::colorAt(open, kCorner));
    player.wait(0.4);
    EXPECT_EQ(covered, 0);
    player.wait(1);
    EXPECT_EQ(covered, 1);
    player.screenshot("iris closed");
    EXPECT_NE(Player::colorAt(player.capture(), Player::kMiddle), Player::colorAt(open, Player::kMiddle));
}

}  // namespace

TEST_F(Journey, Hub) {
    const auto account =
        server.makeAccount({.grant = {.rank = 12, .rankExp = 400, .stamina = 29, .money = 1234567, .premium = 150}});
    play([&](Player& player) {
        SampleScreen::reach(player, account, "ヴァルノトメニュー", buildMenu);
        SampleScreen& screen = walkHistory(player);
        watchStamina(player);
        answerAlerts(player, screen);
        receiveRewards(player);
        browseHelp(player, server);
        turnPages(player);
        closeIris(player);
    });
}

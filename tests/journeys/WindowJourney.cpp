#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/quest/QuestModeLayer.h"
#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/unit/MobUnitLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/SwipeView.h"
#include "platform/scene/Director.h"
#include "tests/support/CoopPlayer.h"
#include "tests/support/Fighter.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"

namespace {

constexpr Color kMask{10, 10, 10};
constexpr float kMiddleHeight = 667;

float margin() {
    return ZqData::getInstance()->screenOffset.width;
}

/// The window is as wide as the pixels, so that a point of the scene is a pixel of the picture.
void expectMaskedSides(Player& player, const std::string& where) {
    SCOPED_TRACE(where);
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(ZqData::getInstance()->screenOffset, Size((visible.width - 750) / 2, 0));
    const Bitmap picture = player.capture();
    ASSERT_EQ(Size(picture.width, picture.height), visible);
    // The columns on either side of each of the band's edges, and some further in.
    for (const float x : {10.0f, margin() - 5, margin() - 1, margin() - 0.5f, margin() + 750, margin() + 750.5f,
                          margin() + 755, visible.width - 10}) {
        EXPECT_EQ(Driver::colorAt(picture, {x, kMiddleHeight}), kMask) << "beside the band, at " << x;
    }
    for (const float x : {0.0f, 0.5f, 375.0f, 749.0f, 749.5f}) {
        EXPECT_NE(Driver::colorAt(picture, Player::onBand({x, kMiddleHeight})), kMask) << "in the band, at " << x;
    }
}

/// Where a mouse's click on a column of the window's pixels lands in the scene, as the window maps it.
Vec2 clickOn(float column) {
    const Size window = Director::getInstance()->getVisibleSize();
    ScreenFit fit = Director::getInstance()->fitInto(window);
    fit.visible = window;
    return fit.toScene({column, window.height - kMiddleHeight});
}

/// The title takes a tap anywhere on the band, up to its last column, and none on the mask just beside it. A mouse
/// gives whole pixels: the band's first column is at 0.0 and the mask's first beyond it at 750.0.
void passTheTitleAtItsEdge(Player& player, const TestServer::Account& account) {
    player.storeAccount(account);
    player.waitFor("900.005.png");
    for (const float x : {-1.0f, -0.5f, 750.0f, 750.5f}) {
        const Vec2 click = clickOn(margin() + x);
        ASSERT_EQ(click, Player::onBand({x, kMiddleHeight}));
        player.tapAt(click);
        player.settle();
        EXPECT_FALSE(player.sees("読み込み中..."))
            << "a tap on the mask, at " << x << " of the band, reached the title";
    }
    player.tapAt(clickOn(margin()));
    player.waitFor("読み込み中...");
    player.enterHub();
}

/// The quest button reaches past the band's right edge: a tap on the mask beside it does nothing. A tap on the
/// missions button, where it is drawn, opens its screen.
void tapTheMissionsBeside(Player& player) {
    const Node* quest = player.waitFor("101.001.png");
    const Vec2 button = centreOf(*player.waitFor("101.012.png"));
    EXPECT_NE(Driver::colorAt(player.capture(), button), kMask);
    player.settle();
    ASSERT_GT(quest->getBoundingBox().maxX(), 750) << "the button no longer reaches under the mask";
    for (const float x : {750.0f, 755.0f}) player.tapAt({margin() + x, centreOf(*quest).y});
    player.tapAt({margin() - 20, button.y});
    player.settle();
    EXPECT_FALSE(player.sees(Query::of<QuestModeLayer>())) << "a tap on the mask reached the quest button";
    EXPECT_FALSE(player.sees("達成率"));
    player.tapAt(button);
    player.waitFor("達成率");
    player.openMenu(Player::Menu::Home);
}

/// The party's figure answers a tap over its right side, where the design puts it, and not one on the mask.
void cycleTheUnitsFigure(Player& player) {
    growthSteps::openEntry(player, "ユニット編成");
    player.waitFor<MobUnitLayer>();
    const auto shown = [&] {
        player.wait(0.5);
        return captionOf(*player.waitFor<MobStandObject>()->getMobImage());
    };
    const std::string leader = shown();
    player.tapAt({margin() - 20, kMiddleHeight});
    EXPECT_EQ(shown(), leader) << "a tap on the mask";
    player.tapAt(Player::onBand({650, kMiddleHeight}));
    EXPECT_NE(shown(), leader) << "a tap on the figure";
    player.shot("units");
    player.openMenu(Player::Menu::Home);
}

/// The scene's layer lies in the middle of the window, with the masks beside it.
void expectFitted(Scene* scene, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getContentSize(), Director::getInstance()->getVisibleSize());
    EXPECT_EQ(scene->getChildByTag(1)->getPositionX(), margin());
    ASSERT_EQ(scene->getChildren().size(), 2u) << "the layer and the masks";
    for (const Node* child : scene->getChildren()) EXPECT_EQ(child->getPositionX(), margin());
}

/// Wins the battle by taps on the attack button, and leaves the results while the window is resized: once while the
/// hub waits to come in, and once while the battle fades out.
void winWhileTheWindowChanges(Player& player, Fighter& fighter) {
    fighter.attackUntilResult();
    questSteps::passRewards(player);
    bool queued = false;
    bool fading = false;
    player.beforeFrame = [&] {
        const Director* director = Director::getInstance();
        const std::vector<Scene*> scenes = director->getScenes();
        if (!queued && scenes.back() != director->getRunningScene()) {
            queued = true;
            player.resizeWindow({1600, 1334});
            expectFitted(scenes.back(), "the hub to come");
            expectFitted(director->getRunningScene(), "the battle as the hub waits");
        } else if (!fading && scenes.front() != director->getRunningScene()) {
            fading = true;
            player.resizeWindow({1800, 1334});
            expectFitted(scenes.front(), "the battle fading out");
            expectFitted(director->getRunningScene(), "the hub fading in");
        }
    };
    player.tap("確 認");
    player.waitUntil("the hub", [&] { return player.hub() && !Director::getInstance()->isChangingScene(); });
    player.beforeFrame = nullptr;
    EXPECT_TRUE(queued && fading);
    player.waitFor("101.012.png");
    player.shot("home after the battle");
    expectMaskedSides(player, "home after the battle");
    EXPECT_EQ(player.hub()->getPositionX(), 525);
}

}  // namespace

TEST_F(Journey, AWideWindowShowsTheSceneBetweenMasksAndFollowsTheWindow) {
    const auto account = server.makeAccount();
    windowSize = {1000, 1334};
    play([&](Player& player) {
        EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(1000, 1334));
        EXPECT_EQ(ZqData::getInstance()->screenOffset, Size(125, 0));
        player.waitFor("900.005.png");
        expectMaskedSides(player, "title");
        passTheTitleAtItsEdge(player, account);
        player.shot("home");
        expectMaskedSides(player, "home");
        EXPECT_EQ(player.hub()->getPositionX(), 125);
        tapTheMissionsBeside(player);
        player.openMenu(Player::Menu::Gacha);
        const RefPtr<SwipeView> pager = player.waitFor<SwipeView>();

        // An alert on the scene itself dims the band, which is its size, and stays in the middle as the window
        // widens. The masks beside it stay as they are.
        Zq::MakeErrorDialog(7, {});
        const RefPtr<AlertView> alert = player.waitFor<AlertView>();
        player.settle();
        const Node* dimmer = alert->getChildByTag(1);
        ASSERT_TRUE(dimmer);
        EXPECT_EQ(dimmer->getBoundingBox(), Rect(Vec2(), alert->getContentSize()));
        EXPECT_EQ(alert->getContentSize(), Size(750, 1334));
        expectMaskedSides(player, "alert");
        player.resizeWindow({1400, 1334});
        player.step();
        EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(1400, 1334));
        EXPECT_EQ(alert->getPositionX(), 325);
        expectMaskedSides(player, "alert, wider");
        player.shot("alert");
        player.answer("コード：7");

        // The pager that was there before the window widened turns its page under the finger, where it now lies.
        player.settle();
        player.drag({margin() + 600, 700}, {margin() + 150, 700});
        player.settle();
        EXPECT_EQ(pager->getIndex(), 1);
        player.openMenu(Player::Menu::Home);

        expectMaskedSides(player, "home, wider");
        EXPECT_EQ(player.hub()->getPositionX(), 325);
        tapTheMissionsBeside(player);

        cycleTheUnitsFigure(player);

        questSteps::startSolo(player);
        Fighter fighter(player);
        fighter.awaitTurn();
        player.shot("battle");
        expectMaskedSides(player, "battle");
        EXPECT_EQ(fighter.battle()->getPositionX(), 325);

        // The battle's layer follows the window, and the attack button answers where the design puts it.
        player.resizeWindow({1200, 1334});
        player.step();
        expectMaskedSides(player, "battle, narrower");
        EXPECT_EQ(fighter.battle()->getPositionX(), 225);
        expectFitted(Director::getInstance()->getRunningScene(), "the battle");
        fighter.attack();
        winWhileTheWindowChanges(player, fighter);
    });
}

TEST_F(Journey, ANarrowWindowShowsTheWholeDesignBetweenBars) {
    windowSize = {600, 1334};
    play([&](Player& player) {
        EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(750, 1334));
        EXPECT_EQ(ZqData::getInstance()->screenOffset, Size(0, 0));
        player.waitFor("900.005.png");
        player.shot("title");
        EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildren().size(), 1u) << "no masks";
        // At 0.8, the design is 1067 pixels high, with bars of 133 above and below; the picture is of the scene alone.
        EXPECT_EQ(Director::getInstance()->getViewport(), Rect(0, 133, 600, 1067));
        const Bitmap picture = player.capture();
        EXPECT_EQ(Size(picture.width, picture.height), Size(600, 1067));
        // The title lies flush with the window's sides: no masks there.
        for (const float x : {2.0f, 598.0f}) EXPECT_NE(Driver::colorAt(picture, {x, 500}), kMask) << x;
    });
}

TEST_F(Journey, AWideWindowsLobbySendsTheEmotesOfTheBandAlone) {
    const auto account = server.makeAccount(
        {.grant = {.rank = 40, .questProgress = 25, .creatures = {{.species = 4, .level = 12}}, .units = {{4}}}});
    windowSize = {1400, 1334};
    playTogether({account}, [&](CoopPlayer& me) {
        me.confirmQuest(questSteps::kFirstGroup, questSteps::kFirstQuest);
        me.enterLobby();
        me.player.resizeWindow({1600, 1334});
        me.player.step();
        BattleScene* battle = me.fighter.battle();
        EXPECT_EQ(battle->getPositionX(), 425);
        expectFitted(Director::getInstance()->getRunningScene(), "the lobby");
        const auto emote = [](int number) { return Query(fmt::format("800.2{:02}.png", number)); };

        // The next page's first emote lies in the margin, under the mask: a tap there sends nothing. One in the band
        // is sent, and comes back over the player's own member.
        me.player.settle();
        const Vec2 beside = centreOf(*me.player.find(emote(8)));
        ASSERT_GT(beside.x, margin() + 750);
        me.player.tapAt(beside);
        EXPECT_FALSE(battle->getInputLayer()->getWait()) << "an emote was sent from the margin";
        me.player.tap(emote(1));
        me.player.waitFor(emote(1).in(battle->getMobLayer()->viewOf(battle->getMe())));
        me.player.screenshot("lobby");
    });
}

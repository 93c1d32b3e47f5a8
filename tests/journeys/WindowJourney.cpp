#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/SwipeView.h"
#include "platform/scene/Director.h"
#include "tests/support/Fighter.h"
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
    for (const float x : {10.0f, margin() - 5, margin() + 755, visible.width - 10}) {
        EXPECT_EQ(Driver::colorAt(picture, {x, kMiddleHeight}), kMask) << "beside the band, at " << x;
    }
    EXPECT_NE(Driver::colorAt(picture, {margin() + 375, kMiddleHeight}), kMask) << "in the band";
}

/// A tap on the mask beside the button does nothing; one on the button, where it is drawn, opens its screen.
void tapTheMissionsBeside(Player& player) {
    const Vec2 button = centreOf(*player.waitFor("101.012.png"));
    EXPECT_NE(Driver::colorAt(player.capture(), button), kMask);
    player.settle();
    player.tapAt({margin() - 20, button.y});
    player.tapAt({margin() + 770, button.y});
    player.settle();
    EXPECT_FALSE(player.sees("達成率"));
    player.tapAt(button);
    player.waitFor("達成率");
    player.openMenu(Player::Menu::Home);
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
        player.logIn(account);
        player.shot("home");
        expectMaskedSides(player, "home");
        EXPECT_EQ(player.hub()->getPositionX(), 125);
        tapTheMissionsBeside(player);
        player.openMenu(Player::Menu::Gacha);
        const RefPtr<SwipeView> pager = player.waitFor<SwipeView>();

        // An alert on the scene itself dims the masks too, and stays in the middle as the window widens.
        Zq::MakeErrorDialog(7, {});
        const RefPtr<AlertView> alert = player.waitFor<AlertView>();
        player.settle();
        const Color dimmed = Driver::colorAt(player.capture(), {10, kMiddleHeight});
        EXPECT_LT(dimmed.r, kMask.r);
        player.resizeWindow({1400, 1334});
        player.step();
        EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(1400, 1334));
        EXPECT_EQ(alert->getPositionX(), 325);
        EXPECT_EQ(Driver::colorAt(player.capture(), {10, kMiddleHeight}), dimmed);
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

        questSteps::startSolo(player);
        Fighter fighter(player);
        fighter.awaitTurn();
        player.shot("battle");
        expectMaskedSides(player, "battle");
        EXPECT_EQ(fighter.battle()->getPositionX(), 325);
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

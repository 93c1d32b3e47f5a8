/*
 * Tests the hub scene: how it moves between screens, how its menu bar lights and opens them, what
 * it does on entry, and how its alerts lay out their text. Each test makes an account on the
 * server and then plays the game through a Player, mostly with SampleScreen standing in for real
 * screens. Switches take time, so a test settles the player before it relies on the new screen,
 * and checks made without settling look at the switch itself. Weak pointers tell whether the hub
 * has let go of a screen.
 */
#include <fstream>
#include <sstream>

#include "Classes/launch/home/EventLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/net/ZqApiInfo.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/MainSceneMenu.h"
#include "common/Paths.h"
#include "platform/core/Files.h"
#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/scene/Director.h"
#include "tests/support/Journey.h"
#include "tests/support/SampleScreens.h"

namespace {

using Switching = Journey;

// The hub calls the factory only if it has no kept screen ahead, so the screen returned may be an
// older one with another title. `kept` false makes a step that cannot be returned to.
SampleScreen* stepForward(Player& player, const std::string& title, bool kept = true) {
    MainLayers* screen = player.hub()->nextLayer([&] { return SampleScreen::create(title, {}, kept); });
    player.settle();
    return dynamic_cast<SampleScreen*>(screen);
}

TEST_F(Switching, KeepsReusesAndDropsTheStepsOfAFlow) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        const Weak<SampleScreen> menu = SampleScreen::reach(player, account, "menu");
        MainScene& hub = *player.hub();
        const Weak<SampleScreen> first = stepForward(player, "first");
        // The menu was not a step of the flow, so leaving it destroys it. The first step then has
        // nothing kept before it or after it.
        EXPECT_FALSE(menu);
        EXPECT_FALSE(hub.checkKeepLayer());
        EXPECT_EQ(hub.backLayer(1), nullptr);

        const Weak<SampleScreen> second = stepForward(player, "second");
        // A kept screen that is not showing lives on without its children, and builds them again
        // when it is entered.
        EXPECT_TRUE(first->getChildren().empty());
        // Two steps back would pass the start of the flow. The refusal must leave the hub idle, or
        // the valid step back below would be refused as well.
        EXPECT_EQ(hub.backLayer(2), nullptr);
        EXPECT_FALSE(hub.busy);
        EXPECT_EQ(hub.backLayer(1), first.get());
        player.settle();
        // Once when it was made and once on the way back.
        EXPECT_EQ(first->entries, 2);
        EXPECT_TRUE(hub.checkKeepLayer());
        // The second screen is still kept ahead of the first, so it is entered again and the
        // factory does not run.
        EXPECT_EQ(stepForward(player, "never made"), second.get());

        hub.refreshLayer();
        player.settle();
        // Made, entered again by the step forward, and now refreshed in place: three entries of
        // one object.
        EXPECT_EQ(second->entries, 3);

        const Weak<SampleScreen> passing = stepForward(player, "passing", false);
        const Weak<SampleScreen> last = stepForward(player, "last");
        EXPECT_FALSE(passing);
        EXPECT_EQ(hub.backLayer(1), second.get()) << "a step that was not kept leaves no gap";
        player.settle();

        // Changing the layer outright ends the flow, so all its kept screens must go, and the hub
        // must hold one screen and not a pile of them.
        hub.changeLayer(SampleScreen::create("menu"));
        player.settle();
        EXPECT_FALSE(first || second || last);
        EXPECT_EQ(hub.getChildrenByTag(tag::Screen).size(), 1u);
    });
}

TEST_F(Switching, LocksTouchesAndBuildsTheNextScreenAfterTheExitCallback) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        std::string order;
        SampleScreen* leaving = SampleScreen::reach(player, account, "leaving");
        leaving->exitCallback = [&](MainScene*, MainLayers*) { order += "exit "; };
        player.hub()->changeLayer(SampleScreen::create("", [&](SampleScreen& screen) {
            order += "enter ";
            addButton(
                &screen, "100.032.png", [&] { order += "tap"; }, at::centre());
        }));
        // Neither callback runs inside changeLayer() itself; the switch happens in later frames.
        EXPECT_EQ(order, "");
        const Vec2 button = centreOf(*player.waitFor("100.032.png"));
        // The button can be seen as soon as the screen is built, but the switch is not over, so
        // this tap must do nothing. The same tap after settling works, which shows that the spot
        // was right.
        player.tapAt(button);
        EXPECT_EQ(order, "exit enter ");
        player.settle();
        player.tapAt(button);
        EXPECT_EQ(order, "exit enter tap");
        EXPECT_FALSE(player.sees("100.004_0.png")) << "an untitled screen hides the plate";
    });
}

TEST_F(Switching, EndsTheOverlayOfAScreenThatLeftBeforeItsReply) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        bool heard = false;
        SampleScreen* screen = SampleScreen::reach(player, account, "asking");
        // The server has handled the request but keeps the reply back, so the screen can leave
        // while its call is still open.
        server.fail("/info/get", TestServer::Fault::Hold);
        // The reply cannot come before releaseHeld(), so until then the player has to go on
        // without waiting for it.
        player.setWaitsForNetwork(false);
        ZqApiInfo::getInfo(screen->underLoading([&](ApiStatus) { heard = true; }));
        player.hub()->changeLayer(SampleScreen::create("next"));
        player.wait(1);
        EXPECT_TRUE(player.find<LoadingView>());
        server.clearFaults();
        server.releaseHeld();
        player.setWaitsForNetwork(true);
        player.waitUntilGone(Query::of<LoadingView>());
        // The overlay ends with the reply, but the callback belonged to the screen that left and
        // must not run on it.
        EXPECT_FALSE(heard);
    });
}

TEST_F(Switching, MenuBarFollowsTheFingerWithinTheTutorialsGate) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        SampleScreen* screen = SampleScreen::reach(player, account, "bar");
        MainSceneMenu& bar = *player.hub()->getMainMenu();
        // The six entries stand 125 apart: entry 0 is at x = 62 and entry 3 at 437.
        const auto column = [](int entry) { return Vec2{62 + 125 * entry, 60}; };
        // Each digit is an entry that lights at that tutorial step: "03" means that entries 0 and
        // 3 answer a press and the other four stay dark.
        const std::pair<int, std::string> gates[] = {{1, "0"}, {2, "01"}, {3, "03"}, {4, "012345"}};
        for (const auto& [tutorial, expected] : gates) {
            Zq::setTutorialNo(tutorial);
            std::string lit;
            // The finger slides off the bar before it lifts, so no entry opens and each press
            // starts from the same screen.
            for (int entry = 0; entry < 6; ++entry) {
                player.press(column(entry));
                if (bar.shownMenu == entry) lit += std::to_string(entry);
                player.moveTo({375, 600});
                player.release();
                EXPECT_EQ(bar.shownMenu, MainSceneMenu::kHome) << "a release outside restores the light";
            }
            EXPECT_EQ(lit, expected);
        }

        // Tapping the entry whose screen shows moves the light but not the mark. The marked one must still answer.
        bar.changeMenu(MainSceneMenu::kGacha);
        // The sample screen passes for the shop, so the tap on the shop's entry finds its screen
        // already showing and switches nothing.
        screen->screenId = ScreenId::Shop;
        player.tapAt(column(MainSceneMenu::kShop));
        EXPECT_EQ(bar.selectedMenu, MainSceneMenu::kGacha);
        player.press(column(MainSceneMenu::kGacha));
        EXPECT_EQ(bar.shownMenu, MainSceneMenu::kGacha);
    });
}

std::string currentScreen(Player& player) {
    const MainLayers* screen = player.hub()->currentLayer;
    // typeid of the object gives the class of the actual screen, not MainLayers. The text is empty
    // while the hub has no current screen.
    return screen ? Query::className(typeid(*screen)) : "";
}

TEST_F(Switching, MenuBarOpensTheSixTopScreensUntilTheDayChanges) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        // Home comes last because it already shows after the login and would not be opened anew.
        // It is also the screen on which the day changes below.
        const std::pair<Player::Menu, std::string> entries[] = {
            {Player::Menu::Creatures, "MobMenuLayer"}, {Player::Menu::Skills, "SkillMenuLayer"},
            {Player::Menu::Gacha, "GachaLayer"},       {Player::Menu::Shop, "ShopMenuLayer"},
            {Player::Menu::Other, "OtherMenuLayer"},   {Player::Menu::Home, "HomeLayer"},
        };
        for (const auto& [entry, name] : entries) {
            player.openMenu(entry);
            EXPECT_EQ(currentScreen(player), name);
            player.shot(name);
            // The reference keeps the screen alive. Without it, a screen opened by mistake could
            // be made at the freed address and pass the comparison.
            const RefPtr<MainLayers> shown = player.hub()->currentLayer;
            player.openMenu(entry);
            EXPECT_EQ(player.hub()->currentLayer, shown.get()) << name << " was opened over itself";
        }

        player.skipTime(24 * 3600);
        player.wait(2);
        // After a day has passed the tap does not reach the shop: home stays, a message tells of
        // the new date, and answering it leaves the hub altogether.
        player.openMenu(Player::Menu::Shop);
        EXPECT_EQ(currentScreen(player), "HomeLayer");
        player.answer("日付が変わりました。");
        player.waitUntilGone(Query::of<MainScene>());
    });
}

TEST_F(Switching, PremiumButtonOpensTheStoreOnceTheLessonsAreOver) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        Zq::setTutorialNo(TutorialNo::Gacha);
        player.tap("100.006.png");
        // Settling gives a switch the time to finish, so finding home afterwards means that the
        // button started none.
        player.settle();
        EXPECT_EQ(currentScreen(player), "HomeLayer");

        Zq::setTutorialNo(TutorialNo::Farewell);
        player.tap("100.006.png");
        player.shot("store");
        EXPECT_EQ(currentScreen(player), "PointListLayer");
        EXPECT_EQ(player.hub()->getMainMenu()->shownMenu, MainSceneMenu::kShop);
        player.openMenu(Player::Menu::Shop);
        EXPECT_EQ(currentScreen(player), "ShopMenuLayer") << "a lit entry leads from a deeper screen to its top one";
    });
}

TEST_F(Switching, EnterCallbackReplacesTheUsualEntryOnceTheLessonsAreOver) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        // The callback is set both times, but it runs only at the later tutorial step; during the
        // lessons the hub enters home as usual.
        const std::pair<int, std::string> entries[] = {{TutorialNo::Farewell, "SampleScreen"},
                                                       {TutorialNo::Gacha, "HomeLayer"}};
        for (const auto& [tutorial, name] : entries) {
            Zq::setTutorialNo(tutorial);
            Director::getInstance()->replaceScene(MainScene::createScene(), 0.2);
            // hubScene is already the new hub here, though the old one is still fading out. The
            // callback has to be set before the new hub enters, so no frame may pass between these
            // two statements.
            ZqData::getInstance()->hubScene->enterCallback = [](MainScene* hub) {
                hub->changeLayer(SampleScreen::create("called"));
            };
            player.wait(2);
            EXPECT_EQ(currentScreen(player), name);
            EXPECT_FALSE(player.find<EventLayer>());
            EXPECT_FALSE(player.hub()->busy);
            // The two hubs overlap for the 0.2 seconds of the fade, so the old one must not clear
            // the shared pointer when it goes.
            EXPECT_EQ(ZqData::getInstance()->hubScene, player.hub()) << "the old hub left after the new one came";
        }
    });
}

TEST_F(Switching, OffersToResumeASavedBattleInAnAlertThatIsNoModalScreen) {
    const auto account = server.makeAccount();
    // This run leaves the client with an account, which the second run logs in to without being
    // given one.
    play([&](Player& player) { player.logIn(account); });
    // The file's presence is enough for the offer, whatever it holds. The temporary stream closes
    // at the end of the statement, so the file is complete before the game starts.
    std::ofstream(dataDirectory() / "d0x001") << "unfinished";
    play([&](Player& player) {
        player.logIn();
        player.waitFor("再開しますか？");
        const auto* offer = player.find<AlertView>();
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->getParent(), player.hub());
        EXPECT_EQ(offer->getLocalZOrder(), z::Alert);
        EXPECT_EQ(offer->getTag(), tag::None) << "modal screens alone bear the tag " << tag::Modal;
        player.answer("再開しますか？", "いいえ");
        EXPECT_EQ(currentScreen(player), "HomeLayer");
    });
    // Declining the offer deletes the saved battle, so it is not offered again.
    EXPECT_FALSE(std::filesystem::exists(dataDirectory() / "d0x001"));
}

using Alerts = Journey;

// Measures the line as if it never wrapped, by adding up the advance of each letter at size 33.
float widthOf(const std::string& line) {
    Font* font = Font::get(Zq::kTextFont, 33);
    float width = 0;
    for (const char32_t character : decodeUtf8(line)) width += font->advance(character);
    return width;
}

/// Some of the game's longest messages, as they are written, and the lines each takes in the default window: each
/// line as written takes one, the longest of them eighteen letters at 33 in the 500 that the window leaves, so that
/// no letter is left alone on a line of its own.
TEST_F(Alerts, WrapTheirMessageAtTheWindowsWidthLessAHundredBetweenTheTitleAndTheButtons) {
    struct Case {
        std::string message;
        int lines;
    };
    // Empty lines count as well: the system error has three lines of text, an empty one and the
    // code, which makes five.
    const std::vector<Case> cases{
        {"さびた針\n出品個数 10 "
         "個\n\n出品価格\n1,234G\n\n出品しますか？\n\n※手数料として精算時に\n売上から5%引かれます。",
         10},
        {"現在ヴァルノトボックスが\n一杯のため、\nクエスト選択できません。\n\nボックスを拡張するか、\nヴァルノト強化や"
         "売却を行って"
         "\nボックスに空きを作って下さい。",
         7},
        {"相手もしくはあなたのフレンド数が\n上限達しているため\nフレンド登録ができません。\n\nフレンド数には申請中も\n"
         "数に含まれ"
         "ます。",
         6},
        {"開催者が募集を締め切りました。\nもしくは、\nすでに参加者が定員を満たしています。", 3},
        {"システムエラーが発生しました。\n何度も発生する場合には\nサポートにご連絡ください。\n\nコード：7", 5},
        // Written in one line, it wraps where the width ends.
        {"システムエラーが発生しました。何度も発生する場合にはサポートにご連絡ください。", 3},
    };
    const auto account = server.makeAccount();
    play([&](Player& player) {
        SampleScreen::reach(player, account, "alerts");
        // The line counts below hold only if the widest lines fit, so these two are measured by
        // themselves; a change in the font then shows up here first.
        for (const std::string line : {"相手もしくはあなたのフレンド数が", "すでに参加者が定員を満たしています。"}) {
            EXPECT_LE(widthOf(line), 500) << line;
        }
        int shown = 0;
        for (const Case& test : cases) {
            SCOPED_TRACE(test.message);
            const AlertView* alert = AlertView::tell(player.hub(), "タイトル", test.message);
            player.settle();
            const Node* window = alert->getChildByTag(10);
            ASSERT_TRUE(window);
            const auto* text = dynamic_cast<const Label*>(player.find(Query(test.message).in(Query::of<AlertView>())));
            ASSERT_TRUE(text);
            EXPECT_EQ(text->getScale(), 1);
            EXPECT_EQ(window->getContentSize().width, 600);
            const Rect box = text->getBoundingBox();
            // The window is 600 wide and the text 500, so it runs from 50 to 550.
            EXPECT_EQ(box.origin.x, 50) << "a margin of 50 on either side";
            EXPECT_EQ(box.maxX(), 550);
            EXPECT_EQ(text->getLineCount(), test.lines);
            // y grows upwards, so the top of the message must stay below the bottom edge of the
            // title.
            EXPECT_LT(box.maxY(), player.find(Query("タイトル").in(Query::of<AlertView>()))->getBoundingBox().origin.y);
            // The button's caption has its box in the button's own coordinates. The parent's box
            // is in the same ones as the message, so that is what is compared.
            EXPECT_GT(box.origin.y,
                      player.find(Query("とじる").in(Query::of<AlertView>()))->getParent()->getBoundingBox().maxY());
            player.shot(fmt::format("alert-{}", ++shown));
            // The alert has to be gone before the next is made, because the queries above look
            // inside any AlertView and could find the old one.
            player.answer(test.message);
            player.settle();
        }
    });
}

}  // namespace

/*
 * Plays one account through the home screen: the lessons in turn, then event banners, odd mission
 * records, and last a home without units. The steps share one logged-in player and the global game
 * data, which they overwrite before the screen that shows it is opened. Their order matters, since
 * the mission button that listOddMissions taps is still disabled in the lessons before the
 * farewell.
 */
#include "Classes/launch/TutorialLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "platform/core/Files.h"
#include "tests/support/Journey.h"

namespace {

// The cast to a reference throws when the node found is no SpriteMenu, so a wrong node cannot pass
// for a disabled button.
bool isEnabled(Player& player, const char* button) {
    return dynamic_cast<SpriteMenu&>(*player.waitFor(button)).getEnable();
}

void enterHomeAnew(Player& player) {
    player.hub()->changeLayer(HomeLayer::create());
    player.settle();
}

void walkTheLessons(Player& player) {
    for (int number = TutorialNo::Quest; number <= TutorialNo::Farewell; ++number) {
        SCOPED_TRACE(number);
        const bool farewell = number == TutorialNo::Farewell;
        player.waitFor<TutorialLayer>();
        player.tapAtUntil({5, 600}, "the talk's end", [&] { return !player.find<TutorialLayer>(); });
        player.shot(fmt::format("lesson-{}", number));
        EXPECT_EQ(isEnabled(player, "101.001.png"), farewell || number == TutorialNo::Quest);
        for (const char* button : {"101.002.png", "101.011.png", "101.012.png", "101.013.png"}) {
            EXPECT_EQ(isEnabled(player, button), farewell) << button;
        }
        EXPECT_EQ(Zq::getTutorialNo(), farewell ? TutorialNo::Done : number);
        // The talk leaves an earlier lesson's number as it was, so the test raises it here; the
        // home created next then opens the following talk.
        Zq::setTutorialNo(number + 1);
        enterHomeAnew(player);
    }
    EXPECT_FALSE(player.find<TutorialLayer>());
    EXPECT_NE(Files::read(Zq::getResoucePath() + "events.log").value_or("").find("tutorial_complete"),
              std::string::npos);
}

/// A name without a picture takes no turn, but still lengthens the cycle to 8 s.
void watchBanners(Player& player) {
    ZqMaster::getInstance()->eventBanners = {"egg-garden", "never-drawn", "treasure-vault"};
    HomeLayer* home = HomeLayer::create();
    player.hub()->changeLayer(home);
    player.waitUntil("the new home", [&] { return !home->getChildren().empty(); });
    const struct {
        double after;
        bool first, second;
    } moments[] = {{0.3, false, false}, {1.7, true, false}, {2, false, true}, {4, false, false}, {1.5, true, false}};
    // The waits add up to 0.3, 2, 4, 8 and 9.5 s. The first banner shows at 2 s and again at 9.5
    // s, which is 1.5 s into the second cycle.
    for (const auto& [after, first, second] : moments) {
        player.wait(after);
        EXPECT_EQ(player.sees("010/egg-garden.pvr.ccz"), first);
        EXPECT_EQ(player.sees("010/treasure-vault.pvr.ccz"), second);
    }
}

/// The server's own mission 2 stands behind the one without a reward, so that its claim succeeds.
void listOddMissions(Player& player) {
    // The account's counter 3 stands at 3, which gives 3/7 = 42.8, shown as 42%, and meets mission
    // 2's target of 3 exactly. The target of 0 must not yield a percentage.
    ZqData::getInstance()->missions = ZqObjMission::makeVector(Json::parse(R"([
        {"g": 200, "t": "ななかい", "c": "1", "k": 3, "v": 7, "r": {"t": 9999}},
        {"g": 199, "t": "ゼロかい", "c": "1", "k": 3, "v": 0},
        {"g": 2, "t": "ほうびなし", "c": "0", "k": 3, "v": 3}])")
                                                                   .get());
    ZqData::getInstance()->resetMissionCleared();
    player.tap("101.012.png");
    player.waitFor("達成率　3/7(42%)");
    EXPECT_FALSE(player.sees("ゼロかい") || player.sees("クリア"));
    player.tap("スペシャル");
    player.settle();
    EXPECT_EQ(player.findAll("クリア").size(), 2u);
    EXPECT_FALSE(player.sees("達成率"));
    player.tap("ほうびなし");
    player.waitFor("ランク5になる");
    EXPECT_FALSE(player.find<AlertView>());
}

}  // namespace

TEST_F(Journey, Home) {
    const auto account =
        server.makeAccount({.tutorialStep = TutorialNo::Quest, .grant = {.rank = 3, .counters = {{3, 3}}}});
    play([&](Player& player) {
        player.logIn(account);
        walkTheLessons(player);
        watchBanners(player);
        listOddMissions(player);

        ZqData::getInstance()->units.reset();
        enterHomeAnew(player);
        EXPECT_FALSE(player.sees("101.004.png")) << "no leader, no name plate";
    });
}

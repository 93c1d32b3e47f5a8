#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/launch/TalkLayer.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "Classes/ui/LoadingView.h"
#include "platform/scene/Director.h"
#include "tests/support/Fighter.h"
#include "tests/support/GachaSteps.h"
#include "tests/support/Holdings.h"
#include "tests/support/Journey.h"
#include "tests/support/Newcomer.h"
#include "tests/support/QuestSteps.h"

// The game is closed at moments that matter, and the next launch goes on from there. The end of each launch's script
// is the window's close (see Journey): the platform must shut down promptly and leave no thread behind. Saves may still
// be on their way to the disk at a close, and the shutdown waits for them; a process that is killed during one is
// tried in Killed and in the model's tests.

using Fault = TestServer::Fault;

namespace {

constexpr const char* kResumeQuestion = "再開しますか？";
/// Home's button to the quests, which shows once the screen has begun to open.
constexpr const char* kQuestButton = "101.001.png";

struct Moment {
    std::string name;
    std::function<bool(Player&)> hasCome;
    /// What the launch does until the moment comes. It is shut off there.
    std::function<void(Player&)> play{};
    /// An operation whose reply is held back from the launch's start: time runs on while it is out.
    std::string heldReply{};
};

/// Thrown before the first frame at which the moment has come, so that the script ends and the game is closed there.
struct MomentCame {};

/// Plays until the moment comes, and reports when it never does.
void playUntil(Player& player, const Moment& moment) {
    if (!moment.heldReply.empty()) player.setWaitsForNetwork(false);
    player.beforeFrame = [&] {
        if (moment.hasCome(player)) throw MomentCame{};
    };
    try {
        moment.play(player);
    } catch (const MomentCame&) {
    }
    player.beforeFrame = nullptr;
    // The script may end just as it comes.
    if (!moment.hasCome(player)) ADD_FAILURE() << moment.name << " never came";
    player.screenshot("closed at " + moment.name);
}

bool isChangingScene() {
    return engine::Director::getInstance()->isChangingScene();
}

/// A member acts after the first turn, so the resume file holds a battle under way.
bool isBetweenTurns(Player& player) {
    const BattleScene* battle = Fighter(player).battle();
    return battle && battle->getStep() == BattleStep::MemberAction && battle->getBattleData()->turn > 1 &&
           BattleData::checkSaveData();
}

}  // namespace

class Closing : public Journey {
protected:
    /// One launch, which ends at the moment with the window's close.
    void closeAt(const Moment& moment) {
        if (!moment.heldReply.empty()) server.fail(moment.heldReply, Fault::Hold, 0, TestServer::kAlways);
        play([&](Player& player) { playUntil(player, moment); });
        server.clearFaults();
        server.releaseHeld();
    }
};

TEST_F(Closing, ThroughTheTutorial) {
    const std::vector<Moment> moments{
        {.name = "the splash", .hasCome = [](Player& player) { return player.find<SplashScene>() != nullptr; }},
        {.name = "the title", .hasCome = [](Player& player) { return player.sees("900.005.png"); }},
        {.name = "registration, with its request out",
         .hasCome = [&](Player&) { return server.requestCount("/auth/regist") > 0; },
         .heldReply = "/auth/regist"},
        {.name = "the first download", .hasCome = [](Player& player) { return player.sees("\n(20/"); }},
        {.name = "the tutorial's battle, between two turns", .hasCome = isBetweenTurns},
        {.name = "the boss's entrance", .hasCome = [](Player& player) { return player.sees("!!!"); }},
        {.name = "the battle's results",
         .hasCome = [](Player& player) { return player.find<BattleResult>() != nullptr; }},
        {.name = "the trial draw's cut-scene",
         .hasCome = [](Player& player) { return player.find<ActionGachaLayer>() && player.sees("700.006.png"); }},
        {.name = "home, after the tutorial",
         .hasCome =
             [](Player& player) {
                 return Zq::getTutorialNo() == TutorialNo::Done && player.find<HomeLayer>() &&
                        !player.find<TalkLayer>();
             }},
    };
    for (Moment moment : moments) {
        moment.play = [name = moment.name](Player& player) {
            Newcomer(player).carryOnUntil(name, [] { return false; });
        };
        closeAt(moment);
    }
    play([&](Player& player) {
        player.logIn();
        EXPECT_EQ(ZqData::getInstance()->user->uniqId, server.accountIds().back());
        EXPECT_EQ(Zq::getTutorialNo(), TutorialNo::Done);
        expectSameHoldings(server, server.accountIds().back());
    });
    EXPECT_EQ(server.accountIds().size(), 2u) << "the registration whose reply was lost, and the one after it";
    EXPECT_EQ(server.requestCount("/quest/start_s"), 1) << "the battle was resumed";
}

namespace {

// The slot of the skill that makes the party's next attacks stronger, and so shows in a battle's description.
constexpr int kRallyAll = 2;
constexpr int kSmallestPack = 5;
constexpr int kDrawPrice = 5;
/// The store's sheet slides in before it takes touches.
constexpr double kSheetRises = 0.3;
constexpr const char* kPurchaseCheck = "/purchase/finish_and";
constexpr const char* kThanks = "voz の購入が\n正常に完了しました！";

TestServer::Account seasonedPlayer(TestServer& server) {
    const std::vector<TestServer::Skill> skills{{121, 3}, {301}, {403, 2}, {409}};
    TestServer::Grant grant{.rank = 40, .premium = 55, .questProgress = 6, .units = {{4, 5, 6}}};
    for (const int species : {1, 4, 6}) grant.creatures.push_back({.species = species, .level = 12, .skills = skills});
    return server.makeAccount({.grant = grant});
}

/// Up to the quest's last screen, where a tap on スタート goes into battle.
void chooseQuest(Player& player) {
    questSteps::openGroups(player);
    questSteps::pickQuest(player);
    questSteps::pickGuest(player);
}

/// By the header's button.
void openStore(Player& player) {
    player.settle();
    player.tap("100.006.png");
    player.settle();
}

bool isInLobby(Player& player) {
    const BattleScene* battle = Fighter(player).battle();
    return battle && battle->getStep() == BattleStep::Lobby && !player.find<LoadingView>();
}

}  // namespace

TEST_F(Closing, InTheHub) {
    const auto account = seasonedPlayer(server);
    const auto before = server.account(account.id);
    bool minimised = false;
    bool attacked = false;
    bool thrown = false;
    const std::vector<Moment> moments{
        {.name = "the splash",
         .hasCome = [](Player& player) { return player.find<SplashScene>() != nullptr; },
         .play =
             [&](Player& player) {
                 player.storeAccount(account);
                 player.waitFor<TitleScene>();
             }},
        {.name = "the cross-fade from the loading to the hub",
         .hasCome = [](Player& player) { return isChangingScene() && player.hub(); },
         .play = [](Player& player) { player.logIn(); }},
        {.name = "home, as it opens",
         .hasCome =
             [](Player& player) {
                 return player.find<HomeLayer>() && player.sees(kQuestButton) && !isChangingScene() &&
                        !player.find<LoadingView>();
             },
         .play = [](Player& player) { player.logIn(); }},
        {.name = "home, minimised",
         .hasCome = [&](Player&) { return minimised; },
         .play =
             [&](Player& player) {
                 player.logIn();
                 player.goToBackground();
                 minimised = true;
                 player.wait(1);
             }},
        {.name = "a start under the loading overlay",
         .hasCome =
             [&](Player& player) { return player.find<LoadingView>() && server.requestCount("/quest/start_s") > 0; },
         .play =
             [](Player& player) {
                 player.logIn();
                 chooseQuest(player);
                 player.tap("スタート");
                 player.waitFor<BattleScene>();
             },
         .heldReply = "/quest/start_s"},
        {.name = "a battle, while an attack plays",
         .hasCome = [&](Player&) { return attacked; },
         .play =
             [&](Player& player) {
                 Fighter fighter(player);
                 player.logIn();
                 chooseQuest(player);
                 questSteps::start(player);
                 fighter.skill(kRallyAll);
                 ASSERT_TRUE(fighter.awaitTurn());
                 remember("battle", fighter.describe());
                 fighter.attack();
                 attacked = true;
                 player.wait(1);
             }},
        {.name = "a co-op lobby",
         .hasCome = isInLobby,
         .play =
             [&](Player& player) {
                 Fighter fighter(player);
                 player.logIn();
                 player.answer(kResumeQuestion, "はい");
                 fighter.awaitStep(BattleStep::MemberAction);
                 EXPECT_EQ(fighter.describe(), recall("battle"));
                 fighter.autoUntilResult();
                 questSteps::leaveResults(player);
                 questSteps::openGroups(player, "マルチ");
                 questSteps::pickQuest(player);
                 player.tap("募 集");
                 questSteps::start(player);
                 fighter.awaitStep(BattleStep::Lobby);
                 player.waitUntilGone(Query::of<LoadingView>());
             }},
        {.name = "a purchase, with its check out",
         .hasCome = [&](Player&) { return server.requestCount(kPurchaseCheck) > 0; },
         .play =
             [](Player& player) {
                 player.logIn();
                 openStore(player);
                 player.tap(Query("購入").nth(0));
                 player.waitFor("購入する");
                 player.wait(kSheetRises);
                 player.tapAt(centreOf(*player.find("購入する")));
                 player.waitFor(kThanks);
             },
         .heldReply = kPurchaseCheck},
        {.name = "a draw's cut-scene, after the throw",
         .hasCome = [&](Player&) { return thrown; },
         .play =
             [&](Player& player) {
                 player.logIn();
                 openStore(player);
                 player.answer(kThanks);
                 EXPECT_TRUE(pendingReceipts::all().empty());
                 player.openMenu(Player::Menu::Gacha);
                 player.tap("1回ガチャ");
                 player.answer("ガチャを開始しますか？", "はい");
                 gachaSteps::throwKey(player);
                 thrown = true;
                 player.wait(1);
             }},
    };
    for (const Moment& moment : moments) closeAt(moment);

    play([&](Player& player) {
        player.logIn();
        EXPECT_FALSE(player.sees(kResumeQuestion));
        expectSameHoldings(server, account.id);
    });
    const auto after = server.account(account.id);
    EXPECT_EQ(after.premium, before.premium + kSmallestPack - kDrawPrice) << "the pack bought once, and one draw";
    EXPECT_GT(after.rankExp, before.rankExp) << "the resumed battle was won";
}

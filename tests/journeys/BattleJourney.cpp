/*
 * Drives real battles through the game's own scenes and checks commands, defeat, resuming, odd
 * states, the lessons and the debug menu. A test puts an account on the test server, then runs
 * play() blocks in which Fighter gives battle commands and Player taps, waits, answers dialogs and
 * takes pictures. A later play() block carries on from what the earlier one left on the device and
 * the server, so the blocks of a test cannot be reordered. Some tests write straight into the
 * battle's objects to force a rare state, and totals on the server are compared once the game has
 * stopped.
 */
#include "Classes/battle/BattleData.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/actor/EnemyView.h"
#include "Classes/battle/actor/MemberView.h"
#include "Classes/battle/debug/DebugLayer.h"
#include "Classes/battle/input/BattleGameOver.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/input/BattleMenuLayer.h"
#include "Classes/battle/input/BattleMobSelector.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/battle/stage/BattleStageup.h"
#include "Classes/battle/stage/SpecialCutIn.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "platform/audio/Audio.h"
#include "platform/scene/ProgressBar.h"
#include "tests/support/Fighter.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/Tags.h"

namespace {

using questSteps::leaveResults;

// The slots of the skills that every member of `equippedParty` carries.
constexpr int kSlashAll = 0;
constexpr int kHealAlly = 1;
constexpr int kRallyAll = 2;
constexpr int kTaunt = 3;

// Makes an account whose three creatures share one level and one skill list, so a slot constant
// means the same skill whoever's turn it is.
TestServer::Account equippedParty(TestServer& server, int level, int questProgress, int premium = 0) {
    // The order here is what the slot constants count on: 121 is slot 0 (kSlashAll), 301 slot 1,
    // 403 slot 2 and 409 slot 3 (kTaunt). Move an entry and the constant must move with it.
    const std::vector<TestServer::Skill> skills{{121, 3}, {301}, {403, 2}, {409}};
    TestServer::Grant grant{.rank = 40, .premium = premium, .questProgress = questProgress, .units = {{4, 5, 6}}};
    for (const int species : {1, 4, 6})
        grant.creatures.push_back({.species = species, .level = level, .skills = skills});
    return server.makeAccount({.grant = grant});
}

void awaitHome(Player& player) {
    // The hub, or its current layer, can still be null while the game is loading, so both are
    // tested before the screen id is read.
    player.waitUntil("the home screen", [&] {
        const MainScene* hub = player.hub();
        return hub && hub->currentLayer && hub->currentLayer->screenId == ScreenId::Home;
    });
    player.settle();
}

/// The black layer of an overlay lies at its back, and bears no tag.
void expectUnderlay(const engine::Node* overlay) {
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    ASSERT_TRUE(overlay);
    const auto& children = overlay->getChildren();
    const auto underlay = std::ranges::find_if(
        children, [](const engine::Node* child) { return dynamic_cast<const engine::LayerColor*>(child) != nullptr; });
    // Has to come before the checks below, which dereference the iterator.
    ASSERT_NE(underlay, children.end());
    EXPECT_EQ((*underlay)->getLocalZOrder(), 0);
    EXPECT_EQ((*underlay)->getTag(), engine::Node::kNoTag);
}

}  // namespace

// One battle from cover to result, in a fixed order: each command relies on whose turn the one
// before it left, and party[0], party[1] and party[2] act in that order at first.
TEST_F(Journey, BattleCommands) {
    const auto account = equippedParty(server, 12, 6);
    server.setSeed(3);
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        ASSERT_TRUE(fighter.startQuest(6));
        const RefPtr<BattleScene> battle = fighter.battle();
        const RefVector<ZqObjMember> party = battle->getMember();
        player.film("cover", {1});
        expectTags(*battle, {{100, 100, Query("100/012.png")}});
        player.waitFor<BattleStageup>();
        player.film("stage", {1.7});

        ASSERT_EQ(fighter.awaitTurn(), party[0]);
        player.film("commands", {0});
        // What the battle and its layers find again by tag.
        expectTags(*battle,
                   {{5, 5, Query::of<engine::Sprite>()}, {90, 90, Query("800.020.png")}, {91, 91, Query("1")}});
        const engine::Node* panel = battle->getInputLayer()->getChildByTag(1);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getLocalZOrder(), 1);
        expectTags(*panel, {{20, 20, Query("800.010.png")},
                            {21, 20, Query::of<SpriteMenu>()},
                            {22, 20, Query::of<SpriteMenu>()},
                            {23, 20, Query::of<SpriteMenu>()}});
        expectTags(*battle->getMobLayer(), {{1, 1, Query::of<engine::Layer>()}});
        expectTags(
            *battle->getMobLayer()->getChildByTag(1),
            {{30, 30, Query::of<MemberView>()}, {31, 31, Query::of<MemberView>()}, {32, 32, Query::of<MemberView>()}});
        expectTags(*battle->getMobLayer()->viewOf(party[0]),
                   {{20, 20, Query("800.100.png")}, {21, 21, Query::of<engine::ProgressBar>()}});
        // Enemies share a tag, and the first stands in front.
        for (int place = 0; const ZqObjEnemy* enemy : battle->getStage()->enemies) {
            const EnemyView* view = battle->getEnemyLayer()->viewOf(enemy);
            ASSERT_TRUE(view);
            EXPECT_EQ(view->getTag(), 10);
            // The order falls by one for each place: the first enemy has 12, the second 11, the
            // third 10.
            EXPECT_EQ(view->getLocalZOrder(), 12 - place++);
            expectTags(*view, {{10, 10, Query::of<SpriteMenu>()}, {20, 20, Query::of<engine::Sprite>()}});
        }
        player.longTapAt(Fighter::skillButton(kSlashAll));
        player.waitFor<SkillDetailLayer>();
        player.film("skill-detail", {0.5});
        player.tapAt(Player::kMiddle);
        player.waitUntilGone(Query::of<SkillDetailLayer>());

        // A taunt goes to the enemy that was tapped, and names the seat.
        const RefVector<ZqObjEnemy> wave = battle->getStage()->enemies;
        // Aims at the second enemy, not the first, so that a taunt which ignored the aim would
        // show up on wave[0].
        fighter.aimAt(1);
        player.film("target", {0.25});
        fighter.skill(kTaunt);
        // The turn passes to the second member only when the taunt is done, so the buffs can be
        // read from here on.
        ASSERT_EQ(fighter.awaitTurn(), party[1]);
        EXPECT_TRUE(wave[0]->buffs.empty());
        ASSERT_EQ(wave[1]->buffs.size(), 1u);
        // Seats count from 1 while the party list counts from 0, so a taunt by party[0] carries
        // the value 1.
        EXPECT_EQ(wave[1]->buffs[0]->value, 1);
        // The member started with full SP and the taunt costs 7; the same action also fills the
        // special gauge to 11.
        EXPECT_EQ(party[0]->sp, party[0]->maxSp - 7);
        EXPECT_EQ(party[0]->specPoint, 11);

        // Read before the rally. The second member casts it and the third is measured, which shows
        // that it reaches beyond its caster.
        const int attackBefore = party[2]->getAtk();
        fighter.skill(kRallyAll);
        player.film("buff", {0.7});
        // The attack value is compared only after the turn has passed, when the buff has taken
        // hold.
        fighter.awaitTurn();
        EXPECT_GT(party[2]->getAtk(), attackBefore);

        fighter.attack();
        player.film("attack", {0.35});
        fighter.awaitStep(BattleStep::AfterAction);
        player.film("damage", {0.3});

        // The heal needs a member who is hurt, a different member to cast it, and at least 10 SP
        // on the caster. Attacks go on until a turn meets all three.
        ASSERT_TRUE(fighter.attackUntil([&](ZqObjMember& actor) {
            return party[0]->hp < party[0]->maxHp && &actor != party[0] && actor.sp >= 10;
        }));
        // Taken before the skill is used, as the base for the expected value after the heal.
        const int wounded = party[0]->hp;
        player.tapAt(Fighter::skillButton(kHealAlly));
        player.film("ally-choice", {0.4});
        expectTags(*battle, {{130, 130, Query::of<BattleMobSelector>()}});
        expectUnderlay(player.find<BattleMobSelector>());
        // This tap closes the choice without picking anyone. The skill is then used afresh, and
        // the HP check below would fail if the cancelled choice had healed too.
        player.tapAt({375, 1100});
        player.waitUntilGone(Query::of<BattleMobSelector>());
        fighter.skillOn(kHealAlly, 0);
        fighter.awaitStep(BattleStep::AfterAction);
        player.film("heal", {0.3});
        // The heal is 35 percent of the maximum, rounded down, and stops at the maximum. With 210
        // at most and 180 left, 210 * 35 / 100 gives 73, and 253 is cut to 210.
        EXPECT_EQ(party[0]->hp, std::min<int>(party[0]->maxHp, wounded + party[0]->maxHp * 35 / 100));

        ASSERT_TRUE(fighter.attackUntil([](ZqObjMember& actor) { return actor.getSpecPercent() >= 100; }));
        // Kept in a variable because getAttacker() names somebody else once the turn has passed.
        ZqObjMember* charged = battle->getAttacker();
        const int sp = charged->sp;
        player.film("special-ready", {0});
        fighter.special();
        player.waitFor<SpecialCutIn>();
        player.film("cut-in-card", {0.7});
        player.film("cut-in-figure", {1.2});
        player.film("special", {1.8});
        // The special empties its own gauge and takes no SP.
        EXPECT_EQ(charged->specPoint, 0);
        EXPECT_EQ(charged->sp, sp);

        fighter.switchAutoOn();
        EXPECT_TRUE(player.waitFor("オートモード設定中"));
        expectTags(*battle, {{21, 21, Query("オートモード設定中")}});
        player.waitUntil(
            "the boss", [&] { return battle->getStage()->boss != nullptr; }, 600);
        player.film("warning", {1.2});
        fighter.awaitStep(BattleStep::MemberAction);
        player.film("boss", {0.6});
        EXPECT_NE(Audio::getMusicFile().find("108"), std::string::npos);
        // Reads the boss without a null check, so it counts on the stage keeping the boss object
        // after its death.
        player.waitUntil(
            "the boss to fall", [&] { return !battle->getStage()->boss->isAlive(); }, 600);
        player.film("boss-down", {2});
        player.film("drop", {1.75});

        // The first report is refused; the battle asks again.
        server.fail("/quest/result", TestServer::Fault::Refuse, 400);
        // The fault is set before this wait, so that it is in place when the report goes out.
        fighter.awaitStep(BattleStep::Result);
        player.film("clear", {1.6});
        player.waitFor<BattleResult>();
        // Once the result is shown, no saved battle may be left, or the next start would offer to
        // resume a battle already paid for.
        EXPECT_FALSE(BattleData::checkSaveData());
    });
    // Two requests: the refused one and the repeat that succeeded. Only the second moves the quest
    // progress from 6 to 7.
    EXPECT_EQ(server.requestCount("/quest/result"), 2);
    EXPECT_EQ(server.account(account.id).questProgress, 7);
}

TEST_F(Journey, Defeat) {
    constexpr int kFarTooHard = 25;
    // Nine premium are enough for one continue at 5, which leaves 4, and not for another.
    const auto account = equippedParty(server, 1, kFarTooHard, 9);
    const auto fall = [](Player& player, Fighter& fighter) {
        fighter.attackUntilResult();
        player.answer("クエスト失敗しました");
    };
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        ASSERT_TRUE(fighter.startQuest(kFarTooHard));
        player.film("special-rule", {1});
        fighter.attackUntilResult();
        player.film("game-over", {1.5});
        expectTags(*fighter.battle(), {{101, 101, Query::of<BattleGameOver>()}});
        expectUnderlay(player.find<BattleGameOver>());
        // The saved battle goes at game over and is back after the paid continue, as the check
        // further down shows.
        EXPECT_FALSE(BattleData::checkSaveData());
        player.answer("クエスト失敗しました");
        player.film("continue", {0.5});

        const RefPtr<BattleScene> battle = fighter.battle();
        // Read at game over, before the revival, to compare with whoever has the turn afterwards.
        const ZqObjMember* lastToAct = battle->getAttacker();
        const int specPoint = lastToAct->specPoint;
        player.answer("vozを5個使用して", "はい");
        player.film("revival", {0.7});
        fighter.awaitStep(BattleStep::MemberAction);
        // The continue does not move the turn on: the same member acts again with the gauge as it
        // was, and the turn count stays at 1. Only HP is refilled.
        EXPECT_EQ(battle->getAttacker(), lastToAct);
        EXPECT_EQ(lastToAct->specPoint, specPoint);
        EXPECT_EQ(battle->getBattleData()->turn, 1);
        for (const ZqObjMember* member : battle->getMember()) EXPECT_EQ(member->hp, member->maxHp);
        EXPECT_EQ(ZqData::getInstance()->user->premium, 4);
        EXPECT_TRUE(BattleData::checkSaveData());
        player.wait(0.5);

        // Four are not enough for a second time.
        fall(player, fighter);
        player.answer("再度挑戦しますか？", "はい");
        player.answer("vozが不足していました。");
        leaveResults(player);

        ASSERT_TRUE(fighter.startQuest(kFarTooHard));
        fall(player, fighter);
        player.answer("再度挑戦しますか？", "いいえ");
        leaveResults(player);
        // There were three defeats, but the first was undone by the continue. Only the two battles
        // that were given up count.
        EXPECT_EQ(ZqDataStore::getInstance()->getData(ZqDataStore::kFailedQuestCount), 2);
    });
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn();
        ASSERT_TRUE(fighter.startQuest(10));
        const RefPtr<BattleScene> battle = fighter.battle();

        // One action past the limit takes 1000 off the defence, which is more than these have.
        battle->getRoom()->turnLimit = 1;
        ZqObjMember* first = fighter.awaitTurn();
        // At the limit the defence is still whole; it drops only when the limit is passed.
        EXPECT_EQ(first->def, first->defence);
        fighter.attack();
        fighter.awaitTurn();
        EXPECT_TRUE(player.sees("ターン超過！"));
        // The result stops at zero and does not go negative: a defence of 300 less 1000 gives 0,
        // not -700.
        EXPECT_EQ(first->def, 0);
        player.film("turn-limit", {0});

        player.tap("800.000.png");
        player.film("menu", {0.3});
        expectUnderlay(player.find<BattleMenuLayer>());
        player.tap("クエストを中断する");
        // Declining first shows that the battle goes on after the menu has been closed.
        player.answer("クエストを中断しますか？", "いいえ");
        player.tap("もどる");

        // The abort falls into a running action, whose end must not bring the battle or its file back.
        fighter.switchAutoOn();
        player.tap("800.000.png");
        player.tap("クエストを中断する");
        player.answer("クエストを中断しますか？", "はい");
        // Runs before each frame while the results are left, so even a brief return of the battle
        // step or of the save file is caught. A single check at the end would miss it.
        player.beforeFrame = [&] {
            ASSERT_EQ(battle->getStep(), BattleStep::GameOver);
            ASSERT_FALSE(BattleData::checkSaveData());
        };
        leaveResults(player);
        // The hook refers to the local `battle` and holds only for the aborted battle, so it is
        // taken off before anything else runs.
        player.beforeFrame = {};
        // An abort is not a failure: the count stays at the 2 of the first run.
        EXPECT_EQ(ZqDataStore::getInstance()->getData(ZqDataStore::kFailedQuestCount), 2);
    });
    // Neither defeats nor the abort report a result. Of the continues, only the paid one reached
    // the server; the one short of premium and the declined one sent nothing.
    EXPECT_EQ(server.requestCount("/quest/result"), 0);
    EXPECT_EQ(server.requestCount("/quest/q_continue"), 1);
    EXPECT_EQ(server.account(account.id).premium, 4);
}

TEST_F(Journey, Resume) {
    const auto account = equippedParty(server, 14, 4);
    server.setSeed(3);
    // Taken before the battle, as the base for the rank experience paid at the end.
    const auto before = server.account(account.id);
    const std::filesystem::path file = dataDirectory() / "d0x001";
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        ASSERT_TRUE(fighter.startQuest(4));
        const BattleScene* battle = fighter.battle();
        // A later wave with a gap in it, some loot, and buffs on both sides.
        ASSERT_TRUE(fighter.attackUntil([&](ZqObjMember&) {
            return battle->getBattleData()->stageIndex == 2 && !battle->getStage()->enemies[0]->isAlive();
        }));
        fighter.skill(kRallyAll);
        fighter.skill(kTaunt);
        ASSERT_TRUE(fighter.awaitTurn());
        const ZqObjBattle& progress = *battle->getBattleData();
        EXPECT_GT(progress.dropItems + progress.dropBox1 + progress.dropBox2 + progress.dropBox3, 0);
        player.film("before", {0});
        // The state is noted before the attack is given, and the game dies during that attack. The
        // resumed battle must therefore stand at the last turn, not somewhere within the action.
        remember("battle", fighter.describe());
        fighter.attack();
        player.kill();
    });
    // The server goes down as well, so the battle must still be payable after both sides have
    // started anew.
    server.kill();
    server.restart();
    const std::filesystem::path copy = scratch / "resume-copy";
    // Copied now, because the file is gone once the resumed battle is over. The copy serves the
    // three replays below.
    std::filesystem::copy_file(file, copy);

    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn();
        player.shot("offer");
        // As if the last battle had been co-op.
        ZqData::getInstance()->questMode = QuestMode::Multi;
        player.answer("再開しますか？", "はい");
        fighter.awaitStep(BattleStep::MemberAction);
        // Compared before any command is given, since the next action would change the state.
        EXPECT_EQ(fighter.describe(), recall("battle"));
        player.film("resumed", {0.5});
        fighter.autoUntilResult();
        leaveResults(player);
    });
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto paid = server.account(account.id);
    EXPECT_EQ(paid.questProgress, 5);
    // The resumed battle pays in full, once: progress goes from 4 to 5 and rank experience rises
    // by 60.
    EXPECT_EQ(paid.rankExp, before.rankExp + 60);

    // Neither an old file brought back, nor a damaged one, nor one that is declined gains anything.
    std::filesystem::copy_file(copy, file);
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn();
        player.answer("再開しますか？", "はい");
        player.waitFor<BattleScene>();
        // Auto mode was switched on in the run before and still holds in this one, so the battle
        // plays itself to its end.
        EXPECT_TRUE(fighter.battle()->isAutoMode());
        fighter.awaitResult();
        leaveResults(player);
    });
    for (const bool damaged : {true, false}) {
        // copy_file throws if the target exists, so each round also relies on the one before
        // having removed the file.
        std::filesystem::copy_file(copy, file);
        // Half the file is cut off. Saying yes to it must lead to the home screen, just as saying
        // no to the whole file does.
        if (damaged) std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        play([&](Player& player) {
            player.logIn();
            player.answer("再開しますか？", damaged ? "はい" : "いいえ");
            awaitHome(player);
        });
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    const auto after = server.account(account.id);
    // `paid` already holds the one reward. Any gain over it would mean that a replay was paid
    // again.
    EXPECT_EQ(after.rankExp, paid.rankExp);
    EXPECT_EQ(after.money, paid.money);
    EXPECT_EQ(after.creatures.size(), paid.creatures.size());
}

// Forces states that could leave the battle waiting for something that never comes. A hang shows
// as a wait below that does not end.
TEST_F(Journey, BattleNeverHangs) {
    const auto account = equippedParty(server, 8, 6);
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        ASSERT_TRUE(fighter.startQuest(6));
        BattleScene* battle = fighter.battle();
        ZqObjMember* first = fighter.awaitTurn();
        ZqObjEnemy* enemy = battle->getStage()->enemies[0];
        // So much HP that the enemy outlives the whole test. The three values are set alike so
        // that a single hit can be seen as hp below maxHp.
        enemy->workHp = enemy->hp = enemy->maxHp = 100'000;

        // A command with neither skill nor target, answered by an enemy that idles.
        enemy->skills.at(0)->skillId = ZqObjEnemy::kIdleSkillId;
        enemy->skills.at(0)->weight = 100;
        // One turn left makes the enemy act right after this command.
        enemy->turnsLeft = 1;
        first->targetEnemy = nullptr;
        battle->getInputLayer()->setModeClear();
        // Steps the battle directly, without a button, since the buttons would set a mode first.
        battle->onStep();
        fighter.awaitTurn();
        // A blow without a target still lands on the first enemy. The enemy then idles, so its
        // countdown is back at the full interval and nobody in the party is hurt.
        EXPECT_LT(enemy->hp, enemy->maxHp);
        EXPECT_EQ(enemy->turnsLeft, enemy->turnInterval);
        for (const ZqObjMember* member : battle->getMember()) EXPECT_EQ(member->hp, member->maxHp);

        // In auto mode a finger can come down on an enemy before the command, and lift during that enemy's attack.
        enemy->skills.clear();
        // The attack in turn 2 brings this from 2 to 1, and the enemy moves in turn 3, which is
        // where the finger has to be down.
        enemy->turnsLeft = 2;
        battle->setAutoMode(true);
        fighter.attack();
        player.waitUntil("the next turn", [&] { return battle->getBattleData()->turn == 3; });
        fighter.awaitStep(BattleStep::MemberAction);
        player.press(centreOf(*battle->getEnemyLayer()->viewOf(enemy)));
        // With no skills left, the enemy's plain attack shows as skill 0. The finger is lifted
        // shortly after that, while the attack is running.
        player.waitUntil("the enemy to move", [&] { return enemy->chosenSkillId == 0; });
        player.wait(0.1);
        player.release();
        player.waitUntil("the turn to pass", [&] { return battle->getBattleData()->turn == 4; });

        // A lagging guest hears of the continue before its game over has opened, which must then not cover the battle.
        for (ZqObjMember* member : battle->getMember()) member->workHp = member->hp = 1;
        fighter.awaitStep(BattleStep::GameOver);
        battle->startContinue();
        fighter.awaitStep(BattleStep::MemberAction);
        // The battle has gone on to a member's turn by now, so a game over that opened late would
        // be found here.
        EXPECT_FALSE(player.find<BattleGameOver>());
    });
}

TEST_F(Journey, BattleLessons) {
    const auto account = server.makeAccount({.tutorialStep = TutorialNo::Quest});
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        ASSERT_TRUE(fighter.startQuest(1));
        fighter.awaitTurn();
        player.kill();
    });
    play([&](Player& player) {
        // A beginner is taken back into the battle without being asked.
        Fighter fighter(player);
        player.passTitle();
        // Taps the corner over and over until the battle is there, as no dialog has to be answered
        // on the way.
        player.tapAtUntil({5, 5}, "the battle", [&] { return fighter.battle() != nullptr; });
        std::vector<int> talks;
        // Weak, so that the note neither keeps a closed talk alive nor matches a new one that
        // happens to get the same address.
        Weak<Node> lastTalk;
        // Set before the first wait so that the opening talk is recorded. A talk is the topmost
        // child for many frames, and the comparison with the last one lets it count once.
        player.beforeFrame = [&] {
            Node* talk = fighter.battle() ? fighter.battle()->getChildren().back().get() : nullptr;
            if (!dynamic_cast<TutorialLayer*>(talk) || talk == lastTalk) return;
            lastTalk = talk;
            talks.push_back(
                fighter.battle()->getStep() == BattleStep::WaveEntry ? 0 : +fighter.battle()->getBattleData()->turn);
        };
        player.waitFor<TutorialLayer>();
        player.film("first-talk", {2.5});
        fighter.awaitTurn();
        // The button that opens the battle menu is absent in the lessons, so a beginner cannot
        // abort.
        EXPECT_FALSE(player.sees("800.000.png"));
        fighter.attackUntilResult();
        // The hook refers to the locals above and must not outlive them.
        player.beforeFrame = {};
        EXPECT_EQ(talks, std::vector({1, 2, 4, 0})) << "the turns of the talks; 0 is the boss warning";
        EXPECT_EQ(ZqDataStore::getInstance()->getData(ZqDataStore::kTutorialStep), TutorialNo::Fusion);
    });
}

TEST_F(Journey, BattleDebugMenu) {
    const auto account = equippedParty(server, 1, 1);
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        ASSERT_TRUE(fighter.startQuest(1));
        const ZqObjMember* attacker = fighter.awaitTurn();
        // Opens the menu anew for one page. A null row is for a page whose tap is itself the
        // switch.
        const auto choose = [&](const char* page, const char* row) {
            DebugLayer::open(fighter.battle());
            player.tap(page);
            if (row) player.tap(row);
            player.shot("menu");
            player.tap("とじる");
        };
        choose("スキル変更", "渦潮崩し");
        choose("見方キャラ編集", "SP 999");
        // With 1 HP on the enemies, the one skill below is enough to clear the wave.
        choose("敵キャラ編集", "HP1");
        choose("デバッグ切替", nullptr);
        player.shot("numbers");
        // The figures are on screen because of the last switch. The text ends at the slash, as the
        // maximum is not fixed here.
        EXPECT_TRUE(player.sees("SP: 999/"));
        EXPECT_EQ(attacker->skills[0]->master->name, "渦潮崩し");

        // Slot 0 now holds the skill chosen above, not the one the account was given.
        fighter.skill(0);
        fighter.awaitTurn();
        // Stages count from 0, so 1 means that the first wave has fallen and the second has begun.
        EXPECT_EQ(fighter.battle()->getBattleData()->stageIndex, 1);
    });
}

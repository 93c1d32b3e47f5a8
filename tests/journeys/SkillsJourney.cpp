/*
 * Takes the skill menus through making, setting, upgrading and forgetting a skill, and then
 * through their refusals. The helpers read the client's own data for counts and skills, and the
 * screen for the chosen option items; the server's account is compared after play ends, so both
 * sides are checked. In the Skills test each step uses up what the earlier ones left, ending with
 * a second login and a battle fought with the new skill. SkillRefusals sorts the refusals that the
 * client gives by itself from those that the server sends.
 */
#include "Classes/growth/skill/ActionSkillLayer.h"
#include "Classes/growth/skill/SkillBaseSelectLayer.h"
#include "Classes/growth/skill/SkillMakeLayer.h"
#include "Classes/growth/skill/SkillMenuLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "Classes/ui/list/SkillListView.h"
#include "platform/render/TextureCache.h"
#include "tests/support/Fighter.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/SkillSteps.h"

using namespace skillSteps;

namespace {

using growthSteps::counter;
using Counts = std::map<int, int>;

constexpr int kSwordBook = 1001;        // 500 G to use
constexpr int kSecretSwordBook = 1002;  // 1,500 G
constexpr int kMagicBook = 1003;
constexpr int kFireShard = 2001;
constexpr int kWaterShard = 2003;
constexpr int kGoldenSpring = 2007;

constexpr int kPlainSlash = 100;
constexpr int kSparkSlash = 101;  // The leader is born with it.
constexpr int kCrimsonBlow = 111;
constexpr int kWoodMagic = 202;

constexpr int kLeader = 1;  // Two slots.

// An item that has run out may have no stack at all, which counts as 0. An item placed in an
// option slot is already off this count.
int itemCount(int itemId) {
    const ZqObjItem* stack = ZqData::getInstance()->getItemWithID(itemId);
    return stack ? stack->count.getInt() : 0;
}

/// Skill id to level.
Counts skillsOf(int uniqId) {
    // Empty slots leave no entry, so the size is the number of skills carried. The creature must
    // exist, as the result of the lookup is used unchecked.
    Counts levels;
    for (const ZqObjMobSkill* slot : ZqData::getInstance()->getMobWithID(uniqId)->skills) {
        levels[slot->skillId] = slot->level;
    }
    return levels;
}

// The index starts at 0. The inner picture is looked for inside its frame, so the same picture
// elsewhere does not count.
Query optionSlot(int index) {
    return Query("101.113.png").in("101.112.png").nth(index);
}

/// The item that the slot shows, or 0.
int optionIn(const Player& player, int index) {
    // Knows just the three items that these tests use. Another item in the slot would read as
    // empty.
    for (const int itemId : {kFireShard, kWaterShard, kGoldenSpring}) {
        if (player.sees(Query(fmt::format("004/{}.pvr.ccz", itemId)).in(optionSlot(index)))) return itemId;
    }
    return 0;
}

std::vector<int> options(const Player& player) {
    return {optionIn(player, 0), optionIn(player, 1), optionIn(player, 2)};
}

// Needs two fire shards, a water shard and a golden spring at hand. Leaves the slots with fire,
// fire and spring, which is what makeCrimsonBlow expects to read in the question.
void chooseOptions(Player& player) {
    for (const int itemId : {kFireShard, kWaterShard, kFireShard, kGoldenSpring}) tapItem(player, itemId);
    EXPECT_EQ(options(player), (std::vector{kFireShard, kWaterShard, kFireShard}));
    EXPECT_EQ(itemCount(kGoldenSpring), 1) << "there is no fourth slot";
    // Tapping a filled slot gives its item back and the later ones move up: fire, water, fire
    // becomes fire, fire, empty.
    player.tap(optionSlot(1));
    EXPECT_EQ(options(player), (std::vector{kFireShard, kFireShard, 0}));
    EXPECT_EQ(itemCount(kWaterShard), 1);
    tapItem(player, kGoldenSpring);
    EXPECT_TRUE(player.sees("x1"));
}

// Expects the sword book as the base and the options of chooseOptions. The scene is left to play
// and its sounds are compared, unlike the second making in the test, which is cut short.
void makeCrimsonBlow(Player& player) {
    player.tap("スタート");
    player.waitFor("「剣技の書」\n「火のかけら」\n「火のかけら」\n「黄金のゼンマイ」\n\n500G必要です。");
    player.shot("question");
    player.answer("スキルを作成しますか？", "はい");
    player.waitFor<ActionSkillLayer>();
    // Throws away the sounds heard so far, so that the list below holds only those of the scene.
    player.takeSounds();
    player.film("making", {0.55, 0.9, 1.25, 1.72, 1.98, 2.85, 3.1, 4.2});
    EXPECT_EQ(player.takeSounds(), (std::vector{12, 12, 12, 13, 37}));
    player.tapAt(Player::kMiddle);
    player.shot("made");
    player.answer("「紅蓮撃」\n\nが完成しました！");
    player.settle();
}

}  // namespace

TEST_F(Journey, Skills) {
    const auto account = server.makeAccount(
        {.grant = {
             .rank = 5,
             .money = 1400,
             .items = {{kSwordBook, 2}, {kSecretSwordBook, 1}, {kFireShard, 3}, {kWaterShard, 1}, {kGoldenSpring, 1}},
             .skills = {{kSparkSlash, 1}, {kCrimsonBlow, 1}}}});

    play([&](Player& player) {
        player.logIn(account);
        player.openMenu(Player::Menu::Skills);
        player.shot("menu");
        player.tap("スキル作成");
        player.waitFor<WebDialog>();
        player.shot("making-help");
        // The help comes up on the first visit. Later visits must not show it again, even after a
        // new login.
        growthSteps::closeHelp(player);
        tapItem(player, kSwordBook);
        player.shot("base");
        chooseBase(player, kSwordBook);

        // Both ways out give the chosen items back.
        chooseOptions(player);
        player.shot("options");
        // The first way out is the back button; the second, below, is opening the menu entry anew.
        player.goBack();
        EXPECT_EQ(itemCount(kFireShard), 3);
        chooseBase(player, kSwordBook);
        chooseOptions(player);
        openEntry(player, "スキル作成");
        EXPECT_EQ(itemCount(kFireShard), 3);
        EXPECT_EQ(itemCount(kGoldenSpring), 1);
        EXPECT_FALSE(player.find<WebDialog>());

        chooseBase(player, kSwordBook);
        chooseOptions(player);
        makeCrimsonBlow(player);
        EXPECT_EQ(options(player), (std::vector{0, 0, 0}));
        // Two of the three shards went into the skill.
        EXPECT_EQ(itemCount(kFireShard), 1) << "used items must not come back";
        EXPECT_TRUE(player.hasLogged("skill_make 111"));

        // A tap cuts the scene short, and the last book leads back to the choice of a base.
        startMaking(player);
        player.waitFor<ActionSkillLayer>();
        player.wait(0.5);
        player.tapAt(Player::kMiddle);
        player.answer("が完成しました！");
        player.settle();
        // Both granted books are used up by now, so there is no base left to stay with.
        EXPECT_EQ(player.hub()->currentLayer, player.find<SkillBaseSelectLayer>());
        EXPECT_FALSE(player.find<ActionSkillLayer>());

        openEntry(player, "スキルセット");
        growthSteps::closeHelp(player);
        growthSteps::pickCreature(player, kLeader);
        player.wait(0.5);
        player.shot("slots");
        // This entry shows only while the creature has no free slot. The leader's second slot is
        // still empty here; it appears once both are taken and goes again when one is emptied.
        EXPECT_FALSE(player.sees("習得可能"));
        tapSlot(player, 1);
        tapSkill(player, kCrimsonBlow);
        player.shot("skill-choice");
        player.tap("スタート");
        player.answer("「紅蓮撃」\nをセットしますか？", "はい");
        player.answer("「紅蓮撃」\nをセットしました！");

        // The slot that opened the list of skills while empty now opens the detail of the skill in
        // it.
        tapSlot(player, 1);
        player.shot("skill-detail");
        player.tap("強 化");
        // One Crimson Blow was granted and one made. Setting it took the first, and the upgrade
        // takes the other.
        player.waitFor("( 1個 >> 0個 )");
        player.shot("upgrade");
        player.answer("強化しますか？", "はい");
        player.answer("レベルアップしました！");
        player.shot("full");
        EXPECT_EQ(player.findAll("習得可能").size(), 1u);

        tapSlot(player, 0);
        player.tap("忘れる");
        player.waitFor("Lv.1\n火花斬り");
        player.shot("forget");
        player.answer("を削除しますか？", "はい");
        player.answer("スキルを削除しました。");
        EXPECT_FALSE(player.sees("習得可能"));
        // The upgraded skill keeps its level of 2 when the other slot is emptied.
        EXPECT_EQ(skillsOf(kLeader), (Counts{{kCrimsonBlow, 2}}));

        openEntry(player, "スキルリスト");
        tapSkill(player, kPlainSlash);
        player.shot("skill-list");
        EXPECT_FALSE(player.find<SkillDetailLayer>());
        player.goBack();
        player.tap("アイテムリスト");
        tapItem(player, kSecretSwordBook);
        player.shot("item-list");
        EXPECT_EQ(engine::TextureCache::countLoadsForTests(fmt::format("004/{}.pvr.ccz", kSecretSwordBook), true), 0)
            << "the hub loads the icons of what the player owns ahead";
        player.goBack();
        EXPECT_TRUE(player.find<SkillMenuLayer>());
    });

    const TestServer::AccountState stored = server.account(account.id);
    // Two makings at 500 G each from 1,400. Setting, upgrading and forgetting cost no gold.
    EXPECT_EQ(stored.money, 400);
    // Both copies of Crimson Blow are spent and gone from the list. The forgotten Spark Slash did
    // not come back: the 1 here is the granted copy.
    EXPECT_EQ(stored.skills, (Counts{{kPlainSlash, 1}, {kSparkSlash, 1}}));
    // The spring and the sword books were used up and have no entry, rather than an entry of 0.
    EXPECT_EQ(stored.items, (Counts{{kSecretSwordBook, 1}, {kMagicBook, 1}, {kFireShard, 1}, {kWaterShard, 1}}));

    play([&](Player& player) {
        player.logIn();
        EXPECT_EQ(skillsOf(kLeader), (Counts{{kCrimsonBlow, 2}}));
        // The counts have to survive the new login. The upgrade has a count of its own and does
        // not add to the settings.
        EXPECT_EQ(counter(ZqDataStore::kSkillMakeCount), 2);
        EXPECT_EQ(counter(ZqDataStore::kDailySkillMakeCount), 2);
        EXPECT_EQ(counter(ZqDataStore::kSkillSetCount), 1);
        EXPECT_EQ(counter(ZqDataStore::kDailySkillSetCount), 1);
        EXPECT_EQ(counter(ZqDataStore::kSkillLevelupCount), 1);
        for (const char* entry : {"スキル作成", "スキルセット"}) {
            openEntry(player, entry);
            EXPECT_FALSE(player.find<WebDialog>()) << entry;
        }

        player.openMenu(Player::Menu::Home);
        questSteps::startSolo(player);
        Fighter fighter(player);
        const ZqObjMember* leader = fighter.awaitTurn();
        // Holds its own reference, so that the enemy can still be asked whether it lives after the
        // battle is done with it.
        const RefPtr<ZqObjEnemy> enemy = fighter.battle()->getStage()->enemies[0];
        // Crimson Blow is the only skill left on the leader, so index 0 is the one used below.
        const int cost = ZqData::getInstance()->getMobWithID(kLeader)->skills[0]->getSpCost();
        EXPECT_TRUE(player.sees("紅蓮撃"));
        fighter.skill(0);
        player.film("battle", {0.9});
        fighter.awaitTurn();
        // Compared on the leader's next turn, when exactly the cost of one use must be missing.
        EXPECT_EQ(leader->sp, leader->maxSp - cost);
        EXPECT_FALSE(enemy->isAlive());
    });
}

TEST_F(Journey, SkillRefusals) {
    constexpr int kKettle = 4;  // Its one slot is taken.
    constexpr int kGolem = 5;   // Its third slot is free, but it cannot carry wood magic.
    const auto account =
        server.makeAccount({.grant = {.rank = 4,
                                      .money = 1499,
                                      .creatures = {{.species = 9}, {.species = 10}},
                                      .items = {{kSecretSwordBook, 1}, {kFireShard, 2}},
                                      .skills = {{kPlainSlash, 1}, {kSparkSlash, 1}, {kWoodMagic, 1}}}});
    play([&](Player& player) {
        player.logIn(account);
        // At rank 4 the entry for making is still locked and shows the rank it needs, so it is
        // found by that text. The tap must not leave the menu.
        openEntry(player, "RANK 5");
        player.shot("locked");
        EXPECT_TRUE(player.find<SkillMenuLayer>());

        player.tap("スキルセット");
        growthSteps::closeHelp(player);
        // Starts the record afresh, so that the empty list expected further down proves that the
        // client gave these refusals without asking the server.
        server.clearRequests();
        growthSteps::pickCreature(player, kKettle);
        player.wait(0.3);
        player.tap("習得可能");
        player.shot("learnable");
        EXPECT_TRUE(player.find<SkillListView>());
        // With no free slot the list is only for looking, so it has no button to set a skill.
        EXPECT_FALSE(player.sees("スタート"));
        player.goBack();
        player.goBack();

        growthSteps::pickCreature(player, kGolem);
        tapSlot(player, 1);
        player.tap("強 化");
        // An upgrade uses up a spare copy of the same skill, and the player owns none.
        player.answer("同じスキルを持っていないため");
        player.shot("three-slots");
        tapSlot(player, 2);
        tapSkill(player, kSparkSlash);
        player.tap("スタート");
        // The golem carries this skill already, which is found out on the start button. Wood
        // magic, below, is refused as soon as it is chosen.
        player.answer("このスキルはすでに");
        tapSkill(player, kWoodMagic);
        player.answer("このヴァルノトには\nセットできません。");
        player.tap("スタート");
        // The refused skill does not stay chosen, so the start button finds nothing to set.
        player.answer("セットするスキルを");
        EXPECT_EQ(server.requests(), std::vector<std::string>{});

        server.refuse("/mob/set_skill", 400);
        tapSkill(player, kPlainSlash);
        player.tap("スタート");
        player.answer("をセットしますか？", "はい");
        player.settle();
        // After a refusal by the server the list stays open and the creature's skills are
        // unchanged.
        EXPECT_TRUE(player.find<SkillListView>());
        EXPECT_EQ(skillsOf(kGolem).size(), 2u);
    });

    server.grant(account.id, {.rank = 5});
    play([&](Player& player) {
        player.logIn();
        openEntry(player, "スキル作成");
        growthSteps::closeHelp(player);
        // No base has been chosen yet, so this must not lead on to the options.
        player.tap("セレクト");
        player.settle();
        EXPECT_FALSE(player.find<SkillMakeLayer>());
        chooseBase(player, kSecretSwordBook);
        player.tap("スタート");
        player.answer("ゴールドが不足しています。");
        EXPECT_EQ(server.requestCount("/skill/make"), 0);

        player.goBack();
        chooseBase(player, kSwordBook);
        // Only two shards are owned, so the third tap has nothing to place and the third slot
        // stays empty.
        for (int tap = 0; tap < 3; ++tap) tapItem(player, kFireShard);
        EXPECT_TRUE(player.sees("x0"));
        server.refuse("/skill/make", 400);
        startMaking(player);
        player.settle();
        // A failed making keeps the chosen options in their slots, ready for another try.
        EXPECT_EQ(options(player), (std::vector{kFireShard, kFireShard, 0}));

        // A success that names no skill has nothing to show.
        server.refuse("/skill/make", 200);
        startMaking(player);
        player.settle();
        EXPECT_FALSE(player.find<ActionSkillLayer>());
        // The answer counts as a success even so, and the slots are cleared as after a real
        // making.
        EXPECT_EQ(options(player), (std::vector{0, 0, 0}));
    });
}

/*
 * Raises the level limits of creatures by spending keys, and checks the stock, the questions and
 * the results on the screen. A single account goes through the whole test, so each expected number
 * follows from the grant at its top and the keys spent so far. The second launch logs in afresh
 * and compares the limits, items and counters with what the first one did.
 */
#include "Classes/growth/unlimit/ActionUnlimitLayer.h"
#include "Classes/growth/unlimit/UnlimitSelectLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/Journey.h"

namespace {

using growthSteps::pickCreature;

constexpr int kCopperKey = 3001;
constexpr int kSilverKey = 3002;
constexpr int kGoldKey = 3003;

// The creatures after the three starters, in the order of their grant.
enum : int { kKnight = 4, kEmperor, kFinished, kAlmighty };
// One of the three starters, which hold the numbers before 4.
constexpr int kCommonStarter = 1;

/// Presses a step button, which may be disabled, and expects the line of owned items.
void press(Player& player, const std::string& sign, int times, const std::string& owned) {
    // The sign is looked for inside this picture, as it may occur in other texts. Presses beyond
    // either end of the range change nothing, so a caller may ask for more than fit.
    for (int i = 0; i < times; ++i) player.tap(Query(sign).in("100.037.png"));
    EXPECT_TRUE(player.sees("所持数 " + owned)) << player.dump();
}

}  // namespace

TEST_F(Journey, LimitBreak) {
    const auto account = server.makeAccount({.grant = {.rank = 3,
                                                       .creatures = {{.species = 2, .level = 30, .limitBreaks = 1},
                                                                     {.species = 3, .level = 70, .limitBreaks = 8},
                                                                     {.species = 25, .limitBreaks = 4},
                                                                     {.species = 126}},
                                                       .items = {{kCopperKey, 9}, {kSilverKey, 2}, {kGoldKey, 4}}}});
    play([&](Player& player) {
        player.logIn(account);
        growthSteps::openEntry(player, "レベル上限解放");
        growthSteps::closeHelp(player);
        player.shot("creatures");
        // The enumerators are turned into int because a braced list in a range-for needs one type
        // for all its elements.
        for (const int dimmed : {int{kFinished}, int{kAlmighty}, kCommonStarter}) {
            pickCreature(player, dimmed);
            ASSERT_EQ(player.hub()->currentLayer, player.find<UnlimitSelectLayer>()) << dimmed;
        }

        // The steps stop at the end of the stage.
        pickCreature(player, kKnight);
        // The screen opens with one step chosen, each costing one key. Four presses reach just
        // three steps, 9 >> 6, since the stage ends at level 50; three presses back stop at one
        // step, 9 >> 8.
        press(player, "+", 4, "9 >> 6");
        press(player, "-", 3, "9 >> 8");
        press(player, "+", 2, "9 >> 6");
        player.shot("three-steps");
        player.tap("スタート");
        player.waitFor("Lv.35 >> Lv.50\n\n- 消費アイテム -\n「銅の巻き鍵 3 個」\n所持数　9個 >> 6個");
        player.shot("question");
        player.answer("本当によろしいですか？", "はい");
        player.waitFor<ActionUnlimitLayer>();
        // Drops the sounds of the taps that led here, so that the list below holds the cut-scene's
        // own.
        player.takeSounds();
        player.film("cut-scene", {0.4, 0.65, 0.9, 1.6});
        EXPECT_EQ(player.takeSounds(), (std::vector{12, 12, 12, 13}));
        player.tapAt(Player::kMiddle);
        player.waitFor("レベル上限 Lv.50");
        player.shot("result");
        player.answer("レベル上限を解放しました！");
        EXPECT_TRUE(player.hasLogged("varnoth_unlimit 2"));

        // The next stage takes another item, and the steps stop when that runs out.
        EXPECT_TRUE(player.sees("銀の巻き鍵"));
        // Two silver keys pay for two steps, from level 50 to 60; the presses after the first find
        // no key left.
        press(player, "+", 3, "2 >> 0");
        server.refuse("/action/unlimit", 400);
        // The first attempt meets the refusal, the second goes through. The same question both
        // times shows that the refusal took neither keys nor chosen steps.
        for (int attempt = 0; attempt < 2; ++attempt) {
            player.tap("スタート");
            player.answer("Lv.50 >> Lv.60", "はい");
        }

        // A tap in the instant before the animation closes the cut-scene, and the screen must still catch up.
        const ActionUnlimitLayer* cutScene = player.waitFor<ActionUnlimitLayer>();
        player.waitUntil("the cut-scene to take taps", [&] { return !cutScene->busy; });
        player.tapAt(Player::kMiddle);
        player.waitUntilGone(Query::of<ActionUnlimitLayer>(), 0.3);
        // The steps are back at one although no key is left, so the start button can still be
        // tried below.
        EXPECT_EQ(player.find<UnlimitMobLayer>()->getCount(), 1);
        press(player, "+", 1, "0 >> 0");

        server.clearRequests();
        player.tap("スタート");
        player.answer("上限解放に必要なアイテムが\n不足しています。");
        // The shortage is noticed on the device, before anything is sent.
        EXPECT_EQ(server.requests(), std::vector<std::string>{});

        // The kept screen serves another creature, and forgets the steps when it is left.
        player.goBack();
        pickCreature(player, kEmperor);
        press(player, "+", 1, "4 >> 2");
        player.goBack();
        pickCreature(player, kEmperor);
        // Starting again from one step, two presses make three: 4 >> 1. Had the step chosen before
        // leaving been kept, this would read 4 >> 0.
        press(player, "+", 2, "4 >> 1");
        EXPECT_TRUE(player.sees("Lv85"));
        // Three steps led from 70 to 85, five levels each; the fourth completes the stage and
        // leads straight to 100.
        press(player, "+", 1, "4 >> 0");
        EXPECT_TRUE(player.sees("003.100.png"));
        player.shot("last-stage");
        player.tap("スタート");
        player.answer("Lv.70 >> Lv.100", "はい");
        player.answer("レベル上限 Lv.100");
        player.shot("finished");
        EXPECT_TRUE(player.sees("最大上限レベルは\nLv.100 です。"));
        EXPECT_FALSE(player.sees("スタート"));
    });

    play([&](Player& player) {
        player.logIn();
        const ZqData* data = ZqData::getInstance();
        EXPECT_EQ(data->getMobWithID(kKnight)->getMaxLevel(), 60);
        EXPECT_EQ(data->getMobWithID(kEmperor)->getMaxLevel(), 100);
        EXPECT_EQ(data->getItemWithID(kCopperKey)->count, 6);
        // An item that is used up disappears from the data instead of staying with a count of 0.
        EXPECT_FALSE(data->getItemWithID(kSilverKey));
        for (const char* key : {ZqDataStore::kMobUnlimitCount, ZqDataStore::kDailyMobUnlimitCount}) {
            // Four requests: the copper step, the refused silver one, its repetition and the gold
            // one. The attempt without keys sent none and is not counted.
            EXPECT_EQ(growthSteps::counter(key), 4) << key << ": the refused request counts too";
        }
        growthSteps::openEntry(player, "レベル上限解放");
        EXPECT_FALSE(player.find<WebDialog>());
    });
}

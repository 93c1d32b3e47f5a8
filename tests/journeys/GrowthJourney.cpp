/*
 * Plays the screens on which creatures are put into units, evolved, sold and fused, along with
 * their refusals, the menu's locks and the tutorial's fusion lesson. An action is followed on the
 * screen and in the client's `ZqData`, while the server's request counts show which taps were
 * turned down without asking it. The Growth journey spreads one account over several launches, and
 * each compares the whole collection with what the launch before it wrote down. Creatures are
 * granted through the server first, and the tests then speak of them by the unique ids that come
 * back.
 */
#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/evolution/ActionEvoLayer.h"
#include "Classes/growth/evolution/EvoSelectLayer.h"
#include "Classes/growth/fusion/ActionMixLayer.h"
#include "Classes/growth/fusion/BaseSelectLayer.h"
#include "Classes/growth/unit/UnitSelectLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"
#include "common/Growth.h"
#include "platform/audio/Audio.h"
#include "platform/scene/ProgressBar.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"

using namespace growthSteps;

namespace {

using Ids = std::vector<int>;
using Creatures = std::vector<TestServer::Creature>;

constexpr int kLion = 1;  // The starters' unique ids.
constexpr int kFawn = 2;
constexpr int kSeahorse = 3;

// Null for a creature that is no longer owned. The tests use this to see which ones were sold or
// used up.
ZqObjMob* owned(int uniqId) {
    return ZqData::getInstance()->getMobWithID(uniqId);
}

// Units count from 0 here, so the screen's "ユニット 2" is unit 1. The order of the members counts in
// the comparisons.
Ids membersOf(int unit) {
    Ids ids;
    for (const ZqObjMob* member : *ZqData::getInstance()->getUnitWithIndex(unit)) ids.push_back(member->uniqId);
    return ids;
}

/// All that the creature screens can change.
std::string describeCollection() {
    const ZqData* data = ZqData::getInstance();
    std::string text = fmt::format("{} G, unit {} selected\n", data->user->money, data->selectedUnit);
    for (const ZqObjMob* mob : *data->mobs) {
        text += fmt::format("#{}: species {}, level {} + {}, over-clock {}, HP {}, {} skills, slots", mob->uniqId,
                            mob->masterId, mob->level, mob->exp, mob->specUpCount, mob->hp, mob->skills.size());
        for (int unit = 0; unit < std::ssize(*data->units); ++unit) text += fmt::format(" {}", mob->getUnitNo(unit));
        text += '\n';
    }
    return text;
}

void tapUnitCell(Player& player, int cell) {
    player.settle();
    // The cells stand 220 apart, so cell 2 is tapped at x 595.
    player.tapAt({155 + 220 * cell, 290});
    player.waitFor<UnitSelectLayer>();
}

std::string figurePicture(Player& player) {
    player.wait(0.5);
    return captionOf(*player.waitFor<MobStandObject>()->getMobImage());
}

void editUnits(Player& player, TestServer& server, int newcomer) {
    openEntry(player, "ユニット編成");
    player.shot("units");
    for (const char* picture : {"001/4.pvr.ccz", "001/6.pvr.ccz", "001/1.pvr.ccz"}) {
        player.tapAt(Player::kMiddle);
        EXPECT_EQ(figurePicture(player), picture);
    }

    tapUnitCell(player, 1);
    player.shot("unit-pick");
    pickCreature(player, kSeahorse);
    EXPECT_EQ(server.requestCount("/unit/set_unit"), 0) << "a member cannot be picked again";
    // Takes the member out of the tapped cell. Those after it move up: lion, fawn and seahorse
    // become lion and seahorse.
    player.tap("100.050.png");
    player.settle();
    EXPECT_EQ(membersOf(0), (Ids{kLion, kSeahorse}));

    player.drag({600, 300}, {200, 300});
    player.waitFor("ユニット 2");
    player.wait(0.5);
    tapUnitCell(player, 2);
    pickCreature(player, kLion);
    // The one request so far is the removal above. The refused pick must add none, and the picker
    // stays open for the next pick.
    EXPECT_EQ(server.requestCount("/unit/set_unit"), 1) << "nor one that is in an earlier unit too";
    pickCreature(player, kFawn);
    EXPECT_EQ(membersOf(1), (Ids{kLion, kFawn})) << "any empty cell appends";

    tapUnitCell(player, 0);
    // The server turns down the first pick only. The unit must stay as it was, and the same pick
    // must then work without opening the cell again.
    server.refuse("/unit/set_unit", 400);
    pickCreature(player, newcomer);
    EXPECT_EQ(membersOf(1), (Ids{kLion, kFawn}));
    pickCreature(player, newcomer);
    // Picking for a filled cell replaces its member: the newcomer takes the lion's place, and the
    // fawn stays.
    EXPECT_EQ(membersOf(1), (Ids{newcomer, kFawn}));
    player.shot("unit-edited");
    EXPECT_EQ(ZqData::getInstance()->selectedUnit, 1);
}

/// Our server never sends an empty unit, so the client's copy is emptied.
void clearCellOfEmptyUnit(Player& player, TestServer& server) {
    ZqData* data = ZqData::getInstance();
    // Must come before the screen is opened, so that it is built from the empty unit.
    data->units->at(data->selectedUnit).clear();
    server.clearRequests();
    openEntry(player, "ユニット編成");
    player.tapAt(Player::kMiddle);
    tapUnitCell(player, 1);
    player.tap("100.050.png");
    player.settle();
    // Clearing a cell with nobody in it still sends its request, and does so once. The earlier
    // requests were dropped so that 1 means this one.
    EXPECT_EQ(server.requestCount("/unit/set_unit"), 1);
}

void chooseTarget(Player& player, int base) {
    pickCreature(player, base);
    player.tap(Query("101.120.png").nth(0));
}

// Two bases that cannot evolve, for different reasons: one is below level 30, the other has the
// level but not the materials. Each part ends with a step back to the list of bases, where the
// next one has to begin.
void meetEvolutionRefusals(Player& player, int tooLow, int withoutMaterials) {
    chooseTarget(player, tooLow);
    player.shot("level-too-low");
    player.answer("進化をするには Lv.30 にする");
    player.goBack();
    pickCreature(player, withoutMaterials);
    player.shot("targets");
    // The base's stats stand below its name plate, having slid 20 to the right.
    const engine::Node* stats = player.find<MobStatusObject>();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->getPosition(), (engine::Vec2{140, stats->getParent()->getContentSize().height - 215}));
    // The title's plate leaves the base's SP and its number in plain view.
    const auto* plate = static_cast<const engine::Sprite*>(player.hub()->getChildByTag(tag::TitlePlate));
    for (const engine::Node* child : stats->getChildren()) {
        // Only the labels at these two depths matter, and the rest of the stats may lie under the
        // plate.
        if (child->getLocalZOrder() != 20 && child->getLocalZOrder() != 21) continue;
        const engine::Rect label = boundsOf(*child);
        // The label's box, made 3 wider on every side, which is why the size grows by 6.
        const engine::Rect around{label.origin.x - 3, label.origin.y - 3, label.size.width + 6, label.size.height + 6};
        EXPECT_EQ(inkOf(*plate, around).size.width, 0) << captionOf(*child) << " lies under the title's plate";
    }
    player.tap(Query("101.120.png").nth(0));
    player.answer("進化に必要なヴァルノトが\n不足しています。");
    player.goBack();
}

void watchEvolution(Player& player) {
    // Taken before the cut-scene appears, since it lowers the music.
    const float volume = Audio::getMusicVolume();
    player.waitFor<ActionEvoLayer>();
    player.wait(0.2);
    // A tap this early must not cut the scene short, or the sounds expected below would be
    // missing.
    player.tapAt(Player::kMiddle);
    // Empties the list of sounds, so that the next call returns only those of the filmed part.
    player.takeSounds();
    player.film("evolution", {0.8, 1.6, 2.4, 3.4, 5.4, 7.0, 8.6, 10.0});
    EXPECT_EQ(player.takeSounds(), (std::vector{23, 104}));
    // The music plays at 0.3 of its volume during the scene, so 0.5 would become 0.15, and it must
    // be back in full on the detail screen.
    EXPECT_FLOAT_EQ(Audio::getMusicVolume(), volume * 0.3f);
    player.tapAt(Player::kMiddle);
    player.waitFor<MobStatusLayer>();
    player.shot("evolved");
    EXPECT_FLOAT_EQ(Audio::getMusicVolume(), volume);
    player.tapAtUntil({375, 900}, "the detail screen to close", [&] { return !player.find<MobStatusLayer>(); });
    EXPECT_TRUE(dynamic_cast<EvoSelectLayer*>(player.hub()->currentLayer));
}

/// `mushrooms` are the base and three of its kind, of which the route takes the first two unless one is swapped.
void evolveWithSwap(Player& player, TestServer& server, const Ids& mushrooms) {
    chooseTarget(player, mushrooms[0]);
    player.shot("evolution-check");
    // Opens the choice for the first material, which is `mushrooms[1]`. The only one offered is
    // `mushrooms[3]`, as the others are the base and the second material.
    player.tap(Query("002/13.pvr.ccz").nth(0));
    player.shot("swap");
    EXPECT_EQ(player.findAll("002/13.pvr.ccz").size(), 1u) << "neither the base nor a chosen material is offered";
    pickCreature(player, mushrooms[3]);

    player.tap("スタート");
    player.shot("evolution-question");
    // The levels tell the mushrooms apart: level 4 is the one swapped in, and level 3 is the
    // second material, which was left alone.
    player.answer("「Lv.4 ネジタケ」\n「Lv.3 ネジタケ」", "はい");
    // The second question comes because the base has an over-clock to lose. A "no" here must call
    // off the whole evolution, although the first question was answered with "yes".
    player.answer("オーバークロックが\n初期化されます。", "いいえ");
    EXPECT_EQ(server.requestCount("/action/evo"), 0);
    player.tap("スタート");
    player.answer("進化後はLv.1になります。", "はい");
    player.answer("オーバークロックが\n初期化されます。", "はい");
    watchEvolution(player);

    EXPECT_EQ(owned(mushrooms[0])->masterId, 14);
    // The mushroom that was swapped out survives, while the two that were used are gone.
    EXPECT_TRUE(owned(mushrooms[1]));
    EXPECT_FALSE(owned(mushrooms[2]) || owned(mushrooms[3]));
    EXPECT_EQ(counter(ZqDataStore::kMobEvoCount), 1);
    EXPECT_TRUE(player.hasLogged("varnoth_evo 14"));
}

/// A tap between the cut-scene's entry and the start of its timeline must not leave the music lowered.
void evolveAndSkipAtOnce(Player& player, int egg) {
    const float volume = Audio::getMusicVolume();
    chooseTarget(player, egg);
    player.tap("スタート");
    player.answer("進化後はLv.30になります。", "はい");
    // The reference keeps the cut-scene alive after it has left the screen, so that it can still
    // be asked whether it runs.
    const RefPtr<ActionEvoLayer> cutScene = player.waitFor<ActionEvoLayer>();
    player.waitUntil("the cut-scene to take taps", [&] { return !cutScene->busy; });
    player.press(Player::kMiddle);
    player.release();
    player.wait(1);
    EXPECT_FALSE(cutScene->isRunning());
    EXPECT_FLOAT_EQ(Audio::getMusicVolume(), volume);
    EXPECT_EQ(owned(egg)->level, 30);
}

/// `spares` are eleven creatures of the lowest rarity.
void sellTen(Player& player, TestServer& server, const Ids& spares, int locked) {
    openEntry(player, "ヴァルノト売却");
    // Neither a locked creature nor a member of a unit can be ticked, so the sale finds nothing
    // chosen.
    pickCreature(player, locked);
    pickCreature(player, kLion);
    player.tap("売却");
    player.answer("売却するヴァルノトを\n選択してください。");

    // The first ten are ticked and the eleventh brings the refusal. Picking the first one again
    // then unticks it, which makes room for the last.
    for (const int spare : spares) pickCreature(player, spare);
    player.answer("売却は1度に10体まで");
    pickCreature(player, spares.front());
    pickCreature(player, spares.back());
    player.shot("sale");
    player.tap("売却");
    player.shot("sale-question");
    player.answer("売却価格\n500 G", "いいえ");
    EXPECT_EQ(server.requestCount("/mob/sell"), 0);

    // Read before the sale, to compare with the sum shown after it: ten creatures at 50 G each
    // bring 500.
    const int money = ZqData::getInstance()->user->money;
    player.tap("売却");
    player.answer("売却価格\n500 G", "はい");
    player.shot("sold");
    player.answer("500 G\n入手しました。");
    EXPECT_TRUE(player.sees(Zq::toMoney(money + 500)));
    // Only the creature that was unticked may still be there.
    for (const int spare : spares) EXPECT_EQ(owned(spare) != nullptr, spare == spares.front());
    EXPECT_EQ(counter(ZqDataStore::kMobSellCount), 10);
    EXPECT_EQ(counter(ZqDataStore::kDailyMobSellCount), 10);
}

/// The number that the fusion screen's start button shows as the experience to gain.
int previewedGain(Player& player) {
    // The number is the caption of the last child of the button's picture, so anything added to
    // the button after it would be read instead.
    return std::stoi(captionOf(*player.waitFor("100.034.png")->getChildren().back()));
}

}  // namespace

TEST_F(Journey, Growth) {
    // At rank 10 no entry of the creature menu is locked, as the journey of the ranks below shows.
    const auto account = server.makeAccount({.grant = {.rank = 10}});
    const auto give = [&](Creatures creatures) { return server.grant(account.id, {.creatures = creatures}); };
    const Ids others = give({{.species = 32, .level = 12}, {.species = 25, .level = 50, .limitBreaks = 4}});
    const Ids mushrooms = give({{.species = 13, .level = 30, .overClocks = 1},
                                {.species = 13, .level = 2},
                                {.species = 13, .level = 3},
                                {.species = 13, .level = 4}});
    const Ids eggs = give(Creatures(4, {.species = 101}));
    const Ids spares = give(Creatures(11, {.species = 28}));
    // Only the second of the pair is locked, and its id is the one kept.
    const int locked = give({{.species = 124}, {.species = 126, .locked = true}}).back();

    // Each launch must find what the one before it left on the screen.
    std::string previous;
    // A launch runs in a process of its own, so nothing that it assigns comes back to the test.
    // That is why the description goes through `remember`, and why `previous` is set out here,
    // after the launch has ended.
    const auto session = [&](const std::string& name, const Script& script) {
        play([&](Player& player) {
            player.logIn(account);
            if (!previous.empty()) {
                EXPECT_EQ(describeCollection(), recall(previous)) << "after " << previous;
            }
            script(player);
            remember(name, describeCollection());
        });
        previous = name;
    };
    session("units", [&](Player& player) { editUnits(player, server, others[0]); });
    session("evolution", [&](Player& player) {
        openEntry(player, "ヴァルノト進化");
        player.shot("evolution-help");
        closeHelp(player);
        player.shot("evolution-base");
        // Uses the lion, which is too low, and the creature of species 25, which is at level 50
        // but has no others of its kind to use.
        meetEvolutionRefusals(player, kLion, others[1]);
        evolveWithSwap(player, server, mushrooms);
        evolveAndSkipAtOnce(player, eggs[0]);
    });
    session("sale", [&](Player& player) { sellTen(player, server, spares, locked); });
    session("last", [&](Player& player) {
        openEntry(player, "ヴァルノト進化");
        // The help was closed in an earlier launch and must not open by itself again.
        EXPECT_FALSE(player.find<WebDialog>());
        clearCellOfEmptyUnit(player, server);
    });
}

TEST_F(Journey, CreatureMenuUnlocksByRank) {
    // Pairs of a rank and the number of locks left on the menu. Evolution opens at rank 5: at 3
    // its entry does nothing, and at 5 one other entry is still locked.
    for (const auto& [rank, locks] : {std::pair{2, 3u}, {3, 2u}, {5, 1u}, {10, 0u}}) {
        const auto account = server.makeAccount({.grant = {.rank = rank}});
        play([&, rank = rank, locks = locks](Player& player) {
            player.logIn(account);
            player.openMenu(Player::Menu::Creatures);
            player.shot(fmt::format("rank-{}", rank));
            EXPECT_EQ(player.findAll("100.021.png").size(), locks);
            player.tap("ヴァルノト進化");
            player.settle();
            EXPECT_EQ(player.sees(Query::of<EvoSelectLayer>()), rank >= 5);
        });
    }
}

TEST_F(Journey, Fusion) {
    // Just enough for ten materials on a level 2 base.
    const auto account = server.makeAccount({.grant = {.money = 400}});
    Creatures creatures{{.species = 2, .level = 2, .limitBreaks = 8, .exp = 7}};
    // Eleven materials, one more than a fusion takes. Their levels run from 1 to 4: species 11,
    // for one, gets 1 + 3 = 4.
    for (const int species : {9, 13, 11, 17, 21, 28, 101, 102, 30, 23, 15}) {
        creatures.push_back({.species = species, .level = 1 + species % 4});
    }
    const Ids ids = server.grant(account.id, {.creatures = creatures});
    const int base = ids.front();

    play([&](Player& player) {
        player.logIn(account);
        openEntry(player, "ヴァルノト強化");
        closeHelp(player);
        player.shot("base");
        pickCreature(player, base);
        player.shot("empty");
        player.tap("スタート");
        // Without materials the start button does nothing, and does not even show a message.
        player.settle();
        EXPECT_FALSE(player.find<AlertView>());

        player.tap("100.050.png");
        pickCreature(player, kLion);
        // The base is the first of these ids and cannot be its own material, just as the lion, a
        // member of a unit, cannot. The next ten are ticked, and the last one brings the refusal.
        for (const int id : ids) pickCreature(player, id);
        player.answer("そざいは1度に10体まで");
        player.shot("materials");
        player.goBack();
        player.shot("preview");
        EXPECT_FALSE(player.sees("100.050.png")) << "the ticks outlast the back button";
        EXPECT_EQ(server.requestCount("/action/mix"), 0);

        const int growth = owned(base)->master->growth;
        // Works out the result from the number on the screen, starting from the base's level 2 and
        // 7 experience. The preview and the fused creature must both agree with it.
        const common::LevelProgress previewed = common::gainExp(growth, {2, 7}, previewedGain(player), 70);
        EXPECT_TRUE(player.sees(fmt::format("Lv{}", previewed.level)));
        player.takeSounds();
        player.tap("スタート");
        player.waitFor<ActionMixLayer>();
        player.film("fusion-flight", {0.4, 0.7, 1.5});
        // Tapped while the materials are still in flight. The scene must go on, so that the result
        // can be filmed and the full row of sounds heard.
        player.tapAt(Player::kMiddle);
        player.film("fusion-result", {1.0, 1.15, 2.0, 4.2});
        // Sound 12 comes ten times, as often as there are materials.
        EXPECT_EQ(player.takeSounds(), (std::vector{3, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 20}));
        EXPECT_GT(previewed.level, 2);
        EXPECT_EQ(owned(base)->level, previewed.level);
        EXPECT_EQ(owned(base)->exp, previewed.exp);
        EXPECT_EQ(ZqData::getInstance()->user->money, 0);
        // Three starters, the base and the one material that was left over.
        EXPECT_EQ(ZqData::getInstance()->mobs->size(), 5u);
        EXPECT_EQ(counter(ZqDataStore::kDailyMobMixCount), 1);
        ASSERT_TRUE(player.find<ActionMixLayer>()) << "a tap during the flight does nothing";
        player.tapAt(Player::kMiddle);
        player.waitUntilGone(Query::of<ActionMixLayer>());

        // The last creature was not used up, so it can be chosen now. The fusion fails only for
        // want of money, and no second request is sent.
        chooseMaterials(player, {ids.back()});
        player.tap("スタート");
        player.answer("ゴールドが不足しています。");
        EXPECT_EQ(server.requestCount("/action/mix"), 1);
        remember("fused", describeCollection());
    });
    play([&](Player& player) {
        // No account is given this time: the launch goes on with the one from the launch before.
        player.logIn();
        EXPECT_EQ(describeCollection(), recall("fused"));
        openEntry(player, "ヴァルノト強化");
        EXPECT_FALSE(player.find<WebDialog>());
    });
}

TEST_F(Journey, FusionToTheLevelCap) {
    const auto account = server.makeAccount({.grant = {.money = 9000}});
    const Ids ids = server.grant(account.id, {.creatures = {{.species = 3, .level = 99, .limitBreaks = 12},
                                                            {.species = 8, .level = 100, .limitBreaks = 12},
                                                            {.species = 101}}});
    play([&](Player& player) {
        player.logIn(account);
        openEntry(player, "ヴァルノト強化");
        closeHelp(player);
        // The first is already at level 100 and the second is of a species that cannot be a base,
        // so the list stays open for both.
        pickCreature(player, ids[1]);
        pickCreature(player, ids[2]);
        EXPECT_TRUE(dynamic_cast<BaseSelectLayer*>(player.hub()->currentLayer)) << "neither can be a base";
        pickCreature(player, ids[0]);
        chooseMaterials(player, {ids[1]});
        player.shot("preview");

        server.fail("/action/mix", TestServer::Fault::DropBefore);
        player.tap("スタート");
        player.answer("通信エラー");
        // The failed request must leave the chosen material in place, since it is fused here
        // without being picked again.
        fuse(player);
        chooseMaterials(player, {ids[2]});
        player.shot("at-cap");
        EXPECT_EQ(dynamic_cast<ProgressBar*>(player.waitFor("101.128.png"))->getPercentage(), 100);
        player.tap("スタート");
        player.answer("Lvが上限に達したため");
        // The dropped request and the one that worked. The try at the cap is turned down before it
        // is sent, and only the fusion that succeeded counts in the store.
        EXPECT_EQ(server.requestCount("/action/mix"), 2);
        EXPECT_EQ(counter(ZqDataStore::kMobMixCount), 1);
    });
}

TEST_F(Journey, FusionLesson) {
    const auto account =
        server.makeAccount({.tutorialStep = TutorialNo::Fusion, .grant = {.creatures = {{.species = 101}}}});
    play([&](Player& player) {
        player.logIn(account);
        player.waitFor<TutorialLayer>();
        player.tapAtUntil({5, 700}, "the talk to end", [&] { return !player.find<TutorialLayer>(); });
        // During the lesson this entry must not open, so the menu is still there afterwards.
        openEntry(player, "ユニット編成");
        player.shot("menu");
        EXPECT_TRUE(player.find<MobMenuLayer>()) << "only the fusion entry works";

        prepareFusionLesson(player);
        finishFusionLesson(player);
        player.shot("home");
        // Finishing the lesson moves the tutorial on to the gacha, and the fusion help no longer
        // waits to be shown.
        EXPECT_EQ(Zq::getTutorialNo(), TutorialNo::Gacha);
        EXPECT_FALSE(ZqData::getInstance()->checkHelpPopup(HelpPopup::Fusion));
    });
}

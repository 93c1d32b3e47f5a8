/*
 * Raises one creature's overclock count from 1 to 3 at the cost of two others, and tries the
 * refusals along the way: unfit bases, a question answered with no, a request the server turns
 * down and a base without materials. The choice of base leads to the materials, then to a
 * comparison, the question, the request and the cut-scene. A second login then checks that the
 * result was kept.
 */
#include <set>

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/growth/specup/ActionSpecupLayer.h"
#include "Classes/growth/specup/SpecupSelectLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/Journey.h"

namespace {

using growthSteps::pickCreature;

// The creatures after the three starters, in the order of their grant.
enum : int { kBase = 4, kTwin, kLockedTwin, kTwinInUnit, kAlmighty, kLockedAlmighty, kEgg, kFullyClocked };
// By the time it is picked, kAlmighty is spent and kLockedAlmighty is locked, so nothing is left
// to offer it.
constexpr int kStarter = 2;

// The order must match the enum above, since these creatures are numbered from 4 on after the
// starters; the eighth entry is thus 11, kFullyClocked.
const TestServer::Grant kCollection = {.rank = 10,
                                       .creatures = {{.species = 25, .level = 20, .overClocks = 1, .locked = true},
                                                     {.species = 25},
                                                     {.species = 25, .locked = true},
                                                     {.species = 25},
                                                     {.species = 126},
                                                     {.species = 121, .locked = true},
                                                     {.species = 101},
                                                     {.species = 32, .overClocks = 3}},
                                       .units = {{1, 2, 3}, {kTwinInUnit}}};

std::set<int> offered(Player& player) {
    std::set<int> ids;
    for (const ZqObjMob* creature : player.waitFor<MobListView>()->getListed()) ids.insert(creature->uniqId);
    return ids;
}

void confirm(Player& player, const std::string& counts) {
    player.tap("スタート");
    player.answer("オーバークロック\n" + counts, "はい");
}

}  // namespace

TEST_F(Journey, OverClock) {
    const auto account = server.makeAccount({.grant = kCollection});
    play([&](Player& player) {
        player.logIn(account);
        growthSteps::openEntry(player, "オーバークロック");
        growthSteps::closeHelp(player);
        player.shot("bases");
        // Picking one of these must leave the selection open; the last, for one, already has the 3
        // overclocks that kBase reaches at the end.
        for (const int dimmed : {kAlmighty, kEgg, kFullyClocked}) {
            pickCreature(player, dimmed);
            ASSERT_EQ(player.hub()->currentLayer, player.find<SpecupSelectLayer>()) << dimmed;
        }
        pickCreature(player, kTwin);
        // The other three of its species drop out as well: kBase and kLockedTwin are locked, and
        // kTwinInUnit serves in a unit.
        EXPECT_EQ(offered(player), (std::set<int>{kAlmighty})) << "the base is not its own material";
        player.goBack();
        // A lock keeps a creature from being material but not from being a base.
        pickCreature(player, kBase);
        EXPECT_EQ(offered(player), (std::set<int>{kTwin, kAlmighty}));
        player.shot("materials");
        // Going back undoes the first choice of material, so kTwin can take its place and
        // kAlmighty is left for the second round.
        pickCreature(player, kAlmighty);
        player.goBack();
        pickCreature(player, kTwin);
        player.wait(0.5);
        player.shot("comparison");
        player.tapAt({90, 745});
        player.waitFor<MobStatusLayer>();
        player.tapAtUntil({375, 1000}, "the detail to close", [&] { return !player.find<MobStatusLayer>(); });

        player.tap("スタート");
        player.shot("question");
        player.answer("本当によろしいですか？", "いいえ");
        EXPECT_EQ(server.requestCount("/action/spec_up"), 0);
        // The refusal holds for one request: the same question confirmed again below goes through.
        server.refuse("/action/spec_up", 400);
        confirm(player, "1 >> 2");
        player.settle();
        EXPECT_FALSE(player.find<ActionSpecupLayer>());

        confirm(player, "1 >> 2");
        player.waitFor<ActionSpecupLayer>();
        player.takeSounds();
        player.film("cut-scene", {0.6, 1.3, 1.95, 2.3, 2.85, 3.1, 3.8});
        EXPECT_EQ(player.takeSounds(), (std::vector{12, 12, 13, 20}));
        player.tapAt(Player::kMiddle);
        player.shot("result");
        player.answer("「Lv.20 リンドール」\nオーバークロック >> 2");
        player.waitFor<MobMenuLayer>();

        growthSteps::openEntry(player, "オーバークロック");
        pickCreature(player, kBase);
        pickCreature(player, kAlmighty);
        confirm(player, "2 >> 3");
        player.waitFor<ActionSpecupLayer>();
        player.wait(1);
        player.tapAt(Player::kMiddle);
        player.wait(1);
        EXPECT_FALSE(player.find<AlertView>()) << "the animation cannot be skipped";
        player.waitFor("101.155.png");
        player.tapAt(Player::kMiddle);
        player.answer("オーバークロック >> 3");
        remember("hp", ZqData::getInstance()->getMobWithID(kBase)->hp.asString());

        // From here to the end of this run no request at all may be sent, as a base without
        // material is turned away on the device.
        server.clearRequests();
        growthSteps::openEntry(player, "オーバークロック");
        pickCreature(player, kStarter);
        player.shot("no-material");
        player.answer("ヴァルノト素材がないため");
        player.settle();
        EXPECT_EQ(player.hub()->currentLayer, player.find<SpecupSelectLayer>());
        EXPECT_EQ(server.requests(), std::vector<std::string>{});
    });

    play([&](Player& player) {
        player.logIn();
        const ZqData* data = ZqData::getInstance();
        EXPECT_EQ(data->getMobWithID(kBase)->specUpCount, 3);
        EXPECT_EQ(data->getMobWithID(kBase)->hp.asString(), recall("hp"));
        EXPECT_FALSE(data->getMobWithID(kTwin));
        EXPECT_FALSE(data->getMobWithID(kAlmighty));
        EXPECT_EQ(growthSteps::counter(ZqDataStore::kMobOverClockCount), 3) << "the refused request counts too";
        growthSteps::openEntry(player, "オーバークロック");
        // The help was closed in the first run and must not open again after the new login.
        EXPECT_FALSE(player.find<WebDialog>());
    });
}

/*
 * Works through the creature, skill and item lists and the detail views opened from them, checking
 * sorting, filtering, picking, locking and what survives a rebuild or a new login. HostScreen
 * carries content made by the test, while the full creature list runs in its own layer. The small
 * helpers look up the grid anew on each call, so they keep working after a screen has been
 * replaced. Several steps tap again while something is closing, to show that the late tap has no
 * effect.
 */
#include <algorithm>

#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/list/ItemListView.h"
#include "Classes/ui/list/MobListLayer.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "Classes/ui/list/SkillListView.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"

namespace {

// A tap here closes the detail views, so the spot must stay clear of their buttons and of anything
// else that answers.
constexpr Vec2 kBlankSpot{375, 1000};

/// A screen whose content the test supplies.
class HostScreen final : public MainLayers {
public:
    // Takes a function and not a finished node, because each entry into the screen needs new
    // content; that is how a rebuilt screen gets a list that reads its setting again.
    explicit HostScreen(std::function<Node*()> makeContent) : makeContent_(std::move(makeContent)) {}

    using MainLayers::onEnterTrasition;
    // The content is added before the base class starts the 0.2 s transition, so it is there from
    // the first moment. Declaring this override would hide the base's other overloads; the using
    // line above keeps them visible.
    void onEnterTrasition(Callback done) override {
        addTitle("リスト");
        addGrid(makeContent_());
        MainLayers::onEnterTrasition(std::move(done), 0.2f);
    }

    // Nothing in this class calls these two. useSlotButtons passes the screen to SkillDetailLayer,
    // whose buttons for upgrading and forgetting end up here and are counted.
    void startUpdateSkill(ZqObjMobSkill*) { ++upgrades; }
    void startDeleteSkill(ZqObjMobSkill*) { ++forgets; }

    int upgrades = 0;
    int forgets = 0;

private:
    std::function<Node*()> makeContent_;
};

HostScreen* host(Player& player, std::function<Node*()> makeContent) {
    // The reference keeps the new screen alive until the hub has taken it. The plain pointer
    // returned is good only while the hub keeps that screen, so use it before the next change of
    // layer.
    const RefPtr<HostScreen> screen = createNode<HostScreen>(std::move(makeContent));
    player.hub()->changeLayer(screen);
    player.settle();
    return screen;
}

IconTable* grid(Player& player) {
    return player.waitFor<GridListView>()->getIconTable();
}

// Gives null when the grid has no cell for the index, either because the list is too short or
// because the cell has been scrolled out of view. The tests below rely on both cases.
Node* icon(Player& player, int index) {
    return grid(player)->getIconWithIndex(index);
}

// The value grows as the list is scrolled towards its end.
float offset(Player& player) {
    return grid(player)->getContentOffset().y;
}

void rebuildScreen(Player& player) {
    player.hub()->refreshLayer();
    player.settle();
}

void closeDetail(Player& player) {
    // Lets the opening animation finish first, so that the tap does not fall into it and get lost.
    player.settle();
    player.tapAt(kBlankSpot);
    player.waitUntilGone(Query::of<MobStatusLayer>());
}

/// The second tap comes while the first one's closing animation runs.
void tapInHaste(Player& player, const Query& first, const Query& second) {
    player.settle();
    // Measured before the first tap, since afterwards the node may be moving or gone. The second
    // tap goes to the bare position without waiting for a node, which is what makes it early
    // enough.
    const Vec2 secondSpot = centreOf(*player.waitFor(second));
    player.tap(first);
    player.tapAt(secondSpot);
    player.wait(1);
}

// The 497 creatures and the three that an account starts with fill the box of 500. Species run
// from 1 to 33 and levels from 1 to 30 in steps of 7, so neighbours differ: i = 5 gives species 6
// at level 6.
TestServer::Grant fullBox() {
    TestServer::Grant grant{.boxSize = 500};
    for (int i = 0; i < 497; ++i) grant.creatures.push_back({.species = 1 + i % 33, .level = 1 + i * 7 % 30});
    // This last creature must have the highest attack of all. HubLists opens the first cell after
    // sorting by attack, then looks for the lock on the last creature in the server's record.
    grant.creatures.back() = {
        .species = 33, .level = 100, .limitBreaks = 12, .overClocks = 3, .skills = {{115, 3}, {304}}};
    return grant;
}

void browseThree(Player& player) {
    player.hub()->changeLayer(MobListLayer::create());
    player.shot("three-creatures");
    EXPECT_TRUE(player.sees("3/50"));
    const Vec2 first = centreOf(*icon(player, 0));
    rebuildScreen(player);
    EXPECT_EQ(centreOf(*icon(player, 0)), first) << "a short list stays at the top";

    player.tap("ソート");
    for (const char* element : {"火", "木", "水"}) player.tap(element);
    player.tap("決 定");
    player.wait(1);
    // The three starting creatures are of fire, wood and water only, so without these elements the
    // list is empty.
    EXPECT_EQ(icon(player, 0), nullptr);

    player.tap("ソート");
    for (const char* element : {"光", "闇"}) player.tap(element);
    player.tap("決 定");
    // The refused dialog stays open with all five elements off, so the next tap turns on wood
    // alone.
    player.answer("表示条件は一つ以上の属性を");
    player.tap("木");
    player.tap("決 定");
    player.wait(1);
    // ASSERT leaves the function on failure, because the next line indexes the list and must not
    // do so when it is empty.
    ASSERT_EQ(player.find<MobListView>()->getListed().size(), 1U);
    EXPECT_EQ(player.find<MobListView>()->getListed()[0]->master->element, Element::Wood);
}

void scrollAndRestore(Player& player) {
    const float top = offset(player);
    // Three drags of 650 add up to 1950. The check below asks for 1500, which allows for some loss
    // at the start of each drag.
    for (int i = 0; i < 3; ++i) player.drag({375, 300}, {375, 950});
    // The list must have come to rest, or the offset noted below would differ from the one the
    // rebuilt screen restores, and the two are compared exactly.
    player.wait(3);
    EXPECT_FALSE(player.sees(Query::of<MobStatusLayer>())) << "a drag is no tap";
    EXPECT_EQ(icon(player, 0), nullptr);
    const float scrolled = offset(player);
    EXPECT_GT(scrolled, top + 1500);
    rebuildScreen(player);
    EXPECT_EQ(offset(player), scrolled);
    player.shot("scrolled");
}

void sortAndFilter(Player& player) {
    player.tap("ソート");
    player.tap("攻撃");
    player.tap("水");
    player.shot("sort-dialog");
    player.tap("決 定");
    player.wait(1);
    EXPECT_TRUE(player.sees("攻撃ソート"));
    const RefVector<ZqObjMob> listed = player.find<MobListView>()->getListed();
    // The two checks that follow would also pass on an empty list; this one gives them their
    // meaning.
    EXPECT_GT(listed.size(), 300U);
    EXPECT_TRUE(std::ranges::is_sorted(listed, std::greater(), [](const auto& mob) { return mob->attack.getInt(); }));
    EXPECT_TRUE(std::ranges::none_of(listed, [](const auto& mob) { return mob->master->element == Element::Water; }));
    // Ties the picture to the data: the first cell has to show the attack of the first creature in
    // the sorted list.
    EXPECT_TRUE(player.sees(Query(listed[0]->attack.asString()).in(icon(player, 0))));
    player.shot("by-attack");

    player.tap("ソート");
    player.tap("防御");
    // Defence is chosen but then cancelled, and the tap on the confirm button comes while the
    // dialog is closing. Neither may change the order by attack.
    tapInHaste(player, "キャンセル", "決 定");
    EXPECT_TRUE(player.sees("攻撃ソート")) << "a cancelled dialog can no longer be confirmed";
}

void viewSkills(Player& player) {
    player.tap(Query("スキル").in(Query::of<MobStatusLayer>()));
    player.shot("detail-skills");
    player.tap("終刻のブレス");
    player.shot("special-skill");
    // A special skill has no SP cost, so the line for it must be missing from the pop-up.
    EXPECT_FALSE(player.sees(Query("消費SP").in(Query::of<SkillDetailLayer>())));
    player.tapAt(kBlankSpot);
    player.waitUntilGone(Query::of<SkillDetailLayer>());
    // Both taps hit the same tab, so the second comes while one view is replacing the other. It
    // must not bring in another copy.
    tapInHaste(player, "ステータス", "ステータス");
    EXPECT_EQ(player.findAll("101.108.png").size(), 1U) << "the old view's button has left";
}

TEST_F(Journey, HubLists) {
    const auto few = server.makeAccount();
    play("new-phone", [&](Player& player) {
        player.logIn(few);
        browseThree(player);
    });

    const auto many = server.makeAccount({.grant = fullBox()});
    // Asks the server's record instead of the screen, so it proves that the request arrived and
    // was carried out.
    const auto isLocked = [&] { return server.account(many.id).creatures.back().locked; };
    play([&](Player& player) {
        player.logIn(many);
        player.hub()->changeLayer(MobListLayer::create());
        player.shot("full-box");
        // The count turns red when the box is full.
        EXPECT_EQ(player.waitFor("500/500")->getColor(), (Color{255, 140, 140}));
        scrollAndRestore(player);
        sortAndFilter(player);

        player.longTap(icon(player, 0));
        player.wait(2);
        player.shot("detail");
        viewSkills(player);
        const Query padlock = Query("101.109.png").in(Query::of<MobStatusLayer>());
        // Only the next request is refused. The first tap therefore leaves the padlock dim at 100,
        // and the second goes through and brings it to 255.
        server.refuse("/mob/set_lock", 400);
        player.tap(padlock);
        player.settle();
        EXPECT_EQ(player.find(padlock)->getOpacity(), 100);
        player.tap(padlock);
        player.settle();
        EXPECT_TRUE(isLocked());
        EXPECT_EQ(player.find(padlock)->getOpacity(), 255);
        closeDetail(player);
        EXPECT_TRUE(player.sees("101.109.png")) << "the list below shows the lock";
    });

    play([&](Player& player) {
        // Naming no account, this login continues with what the session before left on the device,
        // so the stored order and the lock are both still there.
        player.logIn();
        player.hub()->changeLayer(MobListLayer::create());
        player.waitFor("攻撃ソート");
        EXPECT_EQ(player.find<MobListView>()->getListed().size(), 500U) << "the order is stored, the filter is not";
        player.tap(icon(player, 0));
        player.tap(Query("101.109.png").in(Query::of<MobStatusLayer>()));
        player.answer("ロックを解除しました。");
        EXPECT_FALSE(isLocked());
    });
}

TEST_F(Journey, HubListsPickCreatures) {
    const auto account =
        server.makeAccount({.grant = {.creatures = {{.species = 9, .locked = true}, {.species = 26}}}});
    play([&](Player& player) {
        player.logIn(account);
        std::vector<int> picked;
        const auto pick = [&](MobListView*, ZqObjMob* creature) {
            // The empty cell in front reports null, which is noted as 0. Marking a creature as
            // selected is left to this callback, and null has nothing to mark.
            picked.push_back(creature ? creature->masterId.getInt() : 0);
            if (creature) creature->selected = true;
        };
        // The view alone keeps the setting, and writes to it when it leaves.
        host(player, [&] {
            const auto setting = MobListView::Setting::make(MobListView::kEmptyCell | MobListView::kSpareOnly);
            return MobListView::create(setting)->setSelectCallBack(pick);
        });
        for (int index = 0; index < 4; ++index) player.tap(icon(player, index));
        EXPECT_EQ(picked, (std::vector{0, 26})) << "locked creatures and unit members cannot be picked";
        EXPECT_EQ(player.findAll("003.101.png").size(), 1U);
        player.shot("picking");

        // A long press describes a creature even where a tap may not pick it. While picking, the
        // detail view shows no padlock.
        player.longTap(icon(player, 2));
        player.waitFor("ヤカンボ");
        EXPECT_FALSE(player.sees(Query("101.109.png").in(Query::of<MobStatusLayer>())));
        closeDetail(player);
        host(player, [] { return Layer::create(); });
        EXPECT_FALSE(player.sees("ソート")) << "the button on the hub leaves with its list";
    });
}

void pickSkills(Player& player) {
    // The setting and the creature are captured by reference in the function below, so they must
    // outlive the hosted screen's building.
    const auto setting = SkillListView::Setting::make();
    const RefPtr<ZqObjMob> kettle = ZqObjMob::createShadow(9, 1);
    std::vector<int> picked;
    host(player, [&] {
        return SkillListView::create(setting)->setLimitMob(kettle)->setSelectCallBack(
            [&](SkillListView*, ZqObjSkill* skill) { picked.push_back(skill ? skill->skillId.getInt() : 0); });
    });
    std::vector<int> order;
    for (const ZqObjSkill* skill : player.find<SkillListView>()->getListed()) order.push_back(skill->skillId);
    // All nine skills of the grant are listed, though not in the order of their ids. The
    // creature's limit dims what it may not learn but removes nothing.
    EXPECT_EQ(order, (std::vector{402, 121, 101, 201, 212, 123, 214, 231, 304}));
    player.tap(icon(player, 0));
    player.shot("skills");

    // The filter puts a forbidden skill in the cell that was selected.
    player.tap("フィルター");
    player.tap("無");
    player.tap("火");
    player.shot("skill-filter");
    player.tap("決 定");
    player.wait(1);
    // Each tap on the forbidden skill reports null, noted as 0. The earlier choice of 402 must not
    // be reported again merely because the same cell is tapped.
    player.tap(icon(player, 0));
    player.tap(icon(player, 0));
    EXPECT_EQ(picked, (std::vector{402, 0, 0}));
    EXPECT_TRUE(player.sees("消費SP")) << "a dimmed skill is still described";
}

void useSlotButtons(Player& player) {
    const auto setting = SkillListView::Setting::make();
    // No callback is set for selection, so a tap opens the skill's description. That skill sits in
    // no creature's slot, hence no button to upgrade it.
    HostScreen* screen = host(player, [setting] { return SkillListView::create(setting); });
    player.tap(icon(player, 1));
    player.waitFor(Query("火炎車").in(Query::of<SkillDetailLayer>()));
    EXPECT_FALSE(player.sees("強 化"));
    player.settle();
    player.tapAt(Player::kMiddle);
    player.waitUntilGone(Query::of<SkillDetailLayer>());

    // Needs creature 1 to have a skill in its first slot. The screen hosted above must still be
    // current, since the pop-up reports to its counters.
    ZqObjMobSkill* slot = ZqData::getInstance()->getMobWithID(1)->skills.at(0);
    player.hub()->pushModalLayer(SkillDetailLayer::create(screen, slot), SkillDetailLayer::kZOrder);
    player.shot("slot-detail");
    tapInHaste(player, "強 化", "忘れる");
    EXPECT_EQ(screen->upgrades, 1);
    EXPECT_EQ(screen->forgets, 0) << "a closing pop-up takes no more taps";
}

void pickItems(Player& player) {
    // Kept outside the function that makes the list, so that the item type changed further down is
    // seen by the list the rebuild creates.
    const auto setting = ItemListView::Setting::make();
    std::vector<int> picked;
    host(player, [&] {
        return ItemListView::create(setting)->setSelectCallBack(
            [&](Sprite*, ZqObjItem* item) { picked.push_back(item->itemId); });
    });
    player.shot("items-at-top");
    // Each cell's frame holds its item's tile close, with a narrow rim and no empty ring.
    for (const int index : {0, 4, 9}) {
        const Rect cell = boundsOf(*icon(player, index));
        const Rect item = inkOf(static_cast<const Sprite&>(*icon(player, index)->getChildByTag(10)));
        for (const float rim : {item.origin.x - cell.origin.x, cell.maxX() - item.maxX(), item.origin.y - cell.origin.y,
                                cell.maxY() - item.maxY()}) {
            // The rims are taken left, right, bottom and top, each on its own, so a tile of the
            // right size that sits off centre still fails: rims of 2 and 8 add up to 10, but 2 is
            // too narrow.
            EXPECT_GE(rim, 3) << "cell " << index;
            EXPECT_LE(rim, 10) << "cell " << index;
        }
    }
    for (const int index : {0, 1, 10, 19}) player.tap(icon(player, index));
    EXPECT_EQ(picked, (std::vector{2007, 2006, 1002, 4001}));
    // A tapped cell must have gone back to its normal size.
    EXPECT_EQ(icon(player, 0)->getScale(), 1);
    player.shot("items");

    // With the list at its end, the upper rows are in plain view and must answer too.
    player.turnWheel(Player::kMiddle, -20);
    player.tapAt(centreOf(*icon(player, 10)));
    EXPECT_EQ(picked.back(), 1002);

    setting->itemType = ItemListView::kTypeBase;
    rebuildScreen(player);
    // This matches the six ids from 1001 to 1006 in the grant; the other 15 items are filtered
    // out.
    EXPECT_EQ(player.find<ItemListView>()->getListed().size(), 6U);
}

TEST_F(Journey, HubListsOfSkillsAndItems) {
    TestServer::Grant grant;
    // The remainder plus one keeps each amount above zero: skill 101 gives 1 + 2 = 3, and item
    // 1001 gives 1 + 0 = 1.
    for (const int skill : {101, 121, 123, 201, 212, 214, 231, 304, 402}) grant.skills[skill] = 1 + skill % 3;
    for (const auto& [first, last] : {std::pair{1001, 1006}, {2001, 2010}, {3001, 3003}, {4001, 4002}}) {
        for (int item = first; item <= last; ++item) grant.items[item] = 1 + item % 13;
    }
    const auto account = server.makeAccount({.grant = grant});
    play([&](Player& player) {
        player.logIn(account);
        pickSkills(player);
        useSlotButtons(player);
        pickItems(player);
    });
}

void rejectRequest(Player& player) {
    ZqApiFriend::getFriend([](ApiStatus) {});
    // The reply comes later, so the test waits for the list itself. Reading its first entry then
    // needs at least one request, which the test below has arranged.
    player.waitUntil("the friends", [] { return ZqData::getInstance()->friends.has_value(); });
    player.hub()->pushModalLayer(MobStatusLayer::create(ZqData::getInstance()->friends->at(0).get()), z::Detail);
    ZqData::getInstance()->friends.reset();  // As any reply may: the screen must have kept its record.
    player.shot("friend-request");
    player.tap("フレンド拒否");
    player.answer("「ともだちこうほ」", "はい");
    player.answer("拒否しました。");
    player.waitUntilGone(Query::of<MobStatusLayer>());
    EXPECT_TRUE(orEmpty(ZqData::getInstance()->friends).empty());
}

void revealOutsideTheHub(Player& player) {
    // The smart pointer from createShadow ends with this statement, so the layer has to hold a
    // reference of its own.
    MobStatusLayer* reveal = MobStatusLayer::create(ZqObjMob::createShadow(26, 1).get());
    reveal->setDetail(false);
    reveal->setNew(true);
    // Shown on the hub's parent, the layer stands outside the hub. A skill pop-up opened from it
    // must therefore hang on the reveal itself, as the parent check below demands.
    reveal->showModalOn(player.hub()->getParent(), z::Detail);
    player.wait(2);
    player.shot("reveal");
    EXPECT_TRUE(player.sees("101.163.png"));
    player.tap(Query("スキル").in(reveal));
    player.tap("スペシャルスキル");
    EXPECT_EQ(player.waitFor<SkillDetailLayer>()->getParent(), reveal);
    player.settle();
    player.tapAt(kBlankSpot);
    player.waitUntilGone(Query::of<SkillDetailLayer>());
    closeDetail(player);
}

void compareStats(Player& player) {
    const RefPtr<ZqObjMob> now = ZqObjMob::createShadow(5, 20);
    const RefPtr<ZqObjMob> then = ZqObjMob::createShadow(5, 20);
    // The same species and level as the other, with two values changed. 3100 appears in red and 17
    // in blue, so the changes must fall on opposite sides of the current values.
    then->hp = 3100;
    then->attack = 17;
    HostScreen* screen = host(player, [] { return Layer::create(); });
    auto* figure = screen->addChild(MobStandObject::create(now, MobStandObject::kOnPedestal));
    int taps = 0;
    figure->setTouchCallback([&](MobStandObject*) { ++taps; });
    MobStatusObject* stats = MobStatusObject::create(now);
    stats->setShadow(then);
    addNode(screen, stats, at::bottom(0, 260, 0).z(20))->setScale(0.75f);

    player.tapAt(Player::kMiddle);
    player.wait(2);
    player.tapAt(Player::kMiddle);
    EXPECT_EQ(taps, 1) << "the figure takes no tap while it enters";
    player.shot("figure");
    const Node* hp = player.waitFor("3100");
    EXPECT_NEAR(hp->getParent()->getContentSize().width, 219, 0.1);
    EXPECT_EQ(hp->getColor(), (Color{255, 180, 180}));
    EXPECT_EQ(player.waitFor(Query("17").in(stats))->getColor(), (Color{180, 180, 255}));

    figure->changeMob(ZqObjMob::createShadow(26, 1));
    player.tapAt(Player::kMiddle);
    EXPECT_EQ(taps, 1) << "nor while its creature is swapped";
    // Half a second has to cover the whole swap: the new picture is in, the old one is removed,
    // and the figure answers taps again.
    player.wait(0.5);
    EXPECT_TRUE(player.sees("001/26.pvr.ccz"));
    EXPECT_FALSE(player.sees("001/5.pvr.ccz"));
    player.tapAt(Player::kMiddle);
    EXPECT_EQ(taps, 2);
}

TEST_F(Journey, HubListsDetailVariants) {
    const auto account = server.makeAccount();
    // The false leaves this as an open request and not a friendship, so rejectRequest finds
    // something to turn down.
    server.befriend(server.makeAccount({.name = "ともだちこうほ"}).id, account.id, false);
    play([&](Player& player) {
        player.logIn(account);
        revealOutsideTheHub(player);
        compareStats(player);
        rejectRequest(player);
    });
}

}  // namespace

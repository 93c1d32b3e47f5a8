/*
 * Walks the creature screens by touch: opens a menu entry, finds creatures in a scrolling grid and
 * runs a fusion. Each pick turns a unique id into a cell of the grid and scrolls until that cell
 * has an icon to tap. The fusion lesson comes in two halves that must run in order, the first
 * leaving a filled fusion screen for the second to start.
 */
#include "tests/support/GrowthSteps.h"

#include "Classes/growth/fusion/ActionMixLayer.h"
#include "Classes/growth/fusion/MobMixLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/WebDialog.h"
#include "Classes/ui/list/MobListView.h"
#include "tests/support/Player.h"

namespace growthSteps {
namespace {

// Watches this one talk and not just any of its type, so that a talk that follows at once is not
// tapped away with it.
void hearTalk(Player& player) {
    const RefPtr<Node> talk = player.waitFor<TutorialLayer>();
    // The corner holds no button.
    player.tapAtUntil({5, 700}, "the talk to end", [&] { return !talk->isRunning(); });
}

// The cell is the place in the list, moved on by one when the grid starts with an empty cell: the
// creature at place 3 is then in cell 4. An id that is not listed throws.
int cellOf(const MobListView& grid, int uniqId) {
    const RefVector<ZqObjMob>& listed = grid.getListed();
    const auto found = std::ranges::find_if(listed, [&](const ZqObjMob* mob) { return mob->uniqId == uniqId; });
    if (found == listed.end()) throw DriverError(fmt::format("the grid does not list creature {}", uniqId));
    const bool hasEmptyCell = (grid.getSetting()->listFlags & MobListView::kEmptyCell) != 0;
    return static_cast<int>(found - listed.begin()) + (hasEmptyCell ? 1 : 0);
}

}  // namespace

int counter(const char* key) {
    return ZqDataStore::getInstance()->getData(key);
}

void openEntry(Player& player, const std::string& caption) {
    player.openMenu(Player::Menu::Creatures);
    player.tap(caption);
    player.settle();
}

void closeHelp(Player& player) {
    player.tap(Query("とじる").in(Query::of<WebDialog>()));
    player.waitUntilGone(Query::of<WebDialog>());
}

void pickCreature(Player& player, int uniqId) {
    player.settle();
    const MobListView* grid = player.waitFor<MobListView>();
    const IconTable* table = grid->getIconTable();
    const int cell = cellOf(*grid, uniqId);
    // Only the rows in view have icons.
    if (!table->getIconWithIndex(cell)) player.turnWheel(Player::kMiddle, 100);
    // After the long turn one way, this goes back a notch at a time until the icon exists, so the
    // row is found whichever side of the view it lay on.
    player.waitUntil("the creature's icon", [&] {
        if (!table->getIconWithIndex(cell)) player.turnWheel(Player::kMiddle, -1);
        return table->getIconWithIndex(cell) != nullptr;
    });
    player.tap(table->getIconWithIndex(cell));
    player.settle();
}

void chooseMaterials(Player& player, const std::vector<int>& uniqIds) {
    player.tap(Query("100.050.png").in(Query::of<MobMixLayer>()));
    for (const int uniqId : uniqIds) pickCreature(player, uniqId);
    player.tap("セット");
    player.settle();
}

void fuse(Player& player) {
    player.tap("スタート");
    player.waitFor("101.155.png");
    player.tapAt(Player::kMiddle);
    player.waitUntilGone(Query::of<ActionMixLayer>());
}

void prepareFusionLesson(Player& player) {
    const ZqData* data = ZqData::getInstance();
    // A creature with a negative unit number is taken as the spare, so that the fusion uses up no
    // party member.
    const auto spare = std::ranges::find_if(*data->mobs, [](const ZqObjMob* mob) { return mob->getUnit() < 0; });
    if (spare == data->mobs->end()) throw DriverError("the player has no creature to spare");
    const int material = (*spare)->uniqId;

    openEntry(player, "ヴァルノト強化");
    hearTalk(player);
    pickCreature(player, data->getSelectedUnitMob()->uniqId);
    hearTalk(player);
    chooseMaterials(player, {material});
}

void finishFusionLesson(Player& player) {
    fuse(player);
    hearTalk(player);
    player.waitFor<HomeLayer>();
}

}  // namespace growthSteps

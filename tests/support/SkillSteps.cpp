/*
 * Walks a Player through the skill screens. Entries and buttons are tapped by caption or picture,
 * while items and skills are looked up by id in the model or the list, and the tap goes to the
 * icon that the view holds for them. Most steps settle the screen before or after a tap.
 */
#include "tests/support/SkillSteps.h"

#include "Classes/model/ZqData.h"
#include "Classes/ui/list/ItemListView.h"
#include "Classes/ui/list/SkillListView.h"
#include "tests/support/Player.h"

namespace skillSteps {

void openEntry(Player& player, const std::string& caption) {
    player.openMenu(Player::Menu::Skills);
    player.tap(caption);
    player.settle();
}

void tapItem(Player& player, int itemId) {
    player.settle();
    player.tap(player.waitFor<ItemListView>()->getIconWithItem(ZqData::getInstance()->getItemWithID(itemId)));
    player.settle();
}

void chooseBase(Player& player, int itemId) {
    tapItem(player, itemId);
    player.tap("セレクト");
    player.settle();
}

void tapSkill(Player& player, int skillId) {
    player.settle();
    const SkillListView* grid = player.waitFor<SkillListView>();
    const RefVector<ZqObjSkill>& listed = grid->getListed();
    // The icon is fetched by the stack's position in the list: a skill found third gives index 2.
    // The skill has to be listed, and of several stacks with the same id the first counts.
    const auto found = std::ranges::find_if(listed, [&](const ZqObjSkill* stack) { return stack->skillId == skillId; });
    player.tap(grid->getIconTable()->getIconWithIndex(static_cast<int>(found - listed.begin())));
}

void tapSlot(Player& player, int index) {
    player.settle();
    player.wait(0.3);  // The slots take no taps while they grow.
    player.tap(Query("101.110.png").nth(index));
    player.settle();
}

void startMaking(Player& player) {
    player.tap("スタート");
    player.answer("スキルを作成しますか？", "はい");
}

}  // namespace skillSteps

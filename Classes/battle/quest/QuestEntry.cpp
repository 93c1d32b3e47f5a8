/*
 * Checks the price of a quest before it starts, against the player's data on the device. Nothing
 * is deducted here; confirmItem only decides which of the caller's two functions runs.
 */
#include "Classes/battle/quest/QuestEntry.h"

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/AlertView.h"

namespace questEntry {

bool hasStamina(const ZqMstQuest& quest) {
    return ZqData::getInstance()->user->stamina >= quest.stamina.getInt();
}

void confirmItem(Node* hub, const std::string& title, const ZqMstQuest& quest, const std::function<void()>& proceed,
                 const std::function<void()>& giveUp) {
    // An item id of 0 means that no item is needed, so the quest goes ahead at once without a
    // question.
    if (quest.entryItemId == 0) return proceed();
    const ZqMstItem* item = ZqMaster::getInstance()->getItemWithIID(quest.entryItemId);
    if (!item) return;

    const ZqObjItem* owned = ZqData::getInstance()->getItemWithID(quest.entryItemId);
    if (!owned || owned->count <= 0) {
        // giveUp is optional and runs before the notice appears, not after it is closed.
        if (giveUp) giveUp();
        AlertView::tell(hub, title, fmt::format("このクエストに挑戦するには\n「{}」\nを 1個 必要です。", item->name));
        return;
    }
    AlertView::ask(
        hub, title,
        fmt::format("このクエストに挑戦すると\n「{}」\nを 1個 消費します。\n\nクエストを挑戦しますか？", item->name),
        proceed, giveUp);
}

}  // namespace questEntry

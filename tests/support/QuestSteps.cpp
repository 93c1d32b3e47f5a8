/*
 * Drives a Player through the screens between the hub and a battle by tapping texts or picture
 * names and then waiting for what should come next. The steps of a solo start build on each other
 * in the order that startSolo strings together, each beginning on the screen where the one before
 * it ended. openRoomQuietly goes around the screens and calls the quest API directly. After the
 * battle, passRewards and leaveResults lead back to the hub.
 */
#include "tests/support/QuestSteps.h"

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/quest/QuestGroupLayer.h"
#include "Classes/battle/quest/QuestGuestLayer.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/battle/result/ResultGuest.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/WebDialog.h"

namespace questSteps {

void openGroups(Player& player, const std::string& mode) {
    player.tap("101.001.png");
    player.tap(mode);
    player.waitFor<QuestGroupLayer>();
    player.settle();
    if (player.sees("クエスト解放！")) player.answer("クエスト解放！");
}

void pickQuest(Player& player, const std::string& group, const std::string& quest) {
    player.tap(group);
    player.tap(quest);
    player.settle();
}

void closeHelp(Player& player) {
    player.settle();
    if (!player.find<WebDialog>()) return;
    // The search is confined to the dialog, so that a button with the same caption on the screen
    // beneath is not the one tapped.
    player.tap(Query("とじる").in(Query::of<WebDialog>()));
    player.waitUntilGone(Query::of<WebDialog>());
}

void pickGuest(Player& player, const std::string& guest) {
    player.waitFor<QuestGuestLayer>();
    closeHelp(player);
    player.tap(guest);
    player.waitFor<QuestUnitSelectLayer>();
    player.settle();
}

void start(Player& player) {
    player.tap("スタート");
    player.waitFor<BattleScene>();
}

void startSolo(Player& player, const std::string& group, const std::string& quest, const std::string& guest) {
    openGroups(player);
    pickQuest(player, group, quest);
    pickGuest(player, guest);
    start(player);
}

void openRoomQuietly(Player& player, const std::string& word) {
    bool listed = false;
    ZqData::getInstance()->selectedQuest = ZqMaster::getInstance()->questTable->at(1);
    // Both callbacks write to or pass on a reference to the local flag, so the function has to
    // stay in its frame until openRoom has answered. The wait below keeps it there, and ends only
    // on a successful status.
    ZqApiQuest::makeRoom(word, [&](ApiStatus, const auto& room, const auto&, const auto&) {
        ZqApiQuest::openRoom(room, [&](ApiStatus status) { listed = status.ok(); });
    });
    player.waitUntil("the room to be listed", [&] { return listed; });
}

void passRewards(Player& player) {
    const auto reachedGuests = [&] { return player.find<ResultGuest>() != nullptr; };
    player.waitFor<BattleResult>();
    // One round taps until the guests' page or an alert shows. An alert ends the round because it
    // has to be answered by its own button; tapping then resumes, so several alerts may come one
    // after another.
    while (!reachedGuests()) {
        player.tapAtUntil(Player::onBand({5, 5}), "the guests' page",
                          [&] { return reachedGuests() || player.find<AlertView>(); });
        if (player.find<AlertView>()) player.answer("達成!");
    }
    player.waitFor("確 認");
    player.wait(0.3);
}

void leaveResults(Player& player) {
    passRewards(player);
    player.tap("確 認");
    player.waitUntil("the hub", [&] { return player.hub() != nullptr; });
    player.settle();
}

}  // namespace questSteps

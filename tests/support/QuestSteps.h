#pragma once

#include <string>

#include "tests/support/Player.h"

/// Journey steps on the road from the home screen to a battle, and back through its results.
namespace questSteps {

inline const std::string kFirstGroup = "Time.1";
inline const std::string kFirstQuest = "はじまりの小道";
inline const std::string kNoGuest = "ゲストなし";

/// From home to the quest groups; `mode` is "シングル" or "マルチ". The notice of a new group is closed.
void openGroups(Player& player, const std::string& mode = "シングル");
/// From the groups: taps a group and one of its quests, each named by a text of its row.
void pickQuest(Player& player, const std::string& group = kFirstGroup, const std::string& quest = kFirstQuest);
/// On the guest choice: closes the help page of a first visit, and goes on with the guest of that name.
void pickGuest(Player& player, const std::string& guest = kNoGuest);
/// On the confirmation: starts, and returns when the battle scene runs.
void start(Player& player);
/// All of the above.
void startSolo(Player& player, const std::string& group = kFirstGroup, const std::string& quest = kFirstQuest,
               const std::string& guest = kNoGuest);

/// Opens a room for the first quest without entering its lobby.
void openRoomQuietly(Player& player, const std::string& word = {});

/// Closes a help page if one is open.
void closeHelp(Player& player);
/// Taps through rewards, talks, alerts and creatures until the guests' page is ready.
void passRewards(Player& player);
/// From anywhere in the results, or just before them, to the hub.
void leaveResults(Player& player);

}  // namespace questSteps

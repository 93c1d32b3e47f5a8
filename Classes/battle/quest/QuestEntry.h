#pragma once

#include "Classes/Engine.h"

class ZqMstQuest;

/// What it takes to start a quest, whether alone or as the host of a room. The server takes the price at the start.
namespace questEntry {

inline constexpr const char* kShortOfStamina = "スタミナが不足しています。";

bool hasStamina(const ZqMstQuest& quest);

/// Runs `proceed` when the quest takes no item, or once the player has agreed to spend it; `giveUp` when they lack it
/// or decline. Neither runs for an item that is not known.
void confirmItem(Node* hub, const std::string& title, const ZqMstQuest& quest, const std::function<void()>& proceed,
                 const std::function<void()>& giveUp = {});

}  // namespace questEntry

#pragma once

#include <string>

class Player;

/// Steps through the screens behind the skill menu.
namespace skillSteps {

/// From anywhere in the hub, through the skill menu, to the entry with that caption.
void openEntry(Player& player, const std::string& caption);
// Both tap a stack in the grid on the screen.
void tapItem(Player& player, int itemId);
void tapSkill(Player& player, int skillId);
/// On the choice of a base item: goes on to the making screen with that one.
void chooseBase(Player& player, int itemId);
/// On the making screen: starts, and confirms.
void startMaking(Player& player);
/// On a creature's skill screen: the slot at that place, from 0.
void tapSlot(Player& player, int index);

}  // namespace skillSteps

#pragma once

#include <string>

#include "Classes/ui/Widgets.h"

class ZqObjFriend;

/// What the rows of the friend lists and of the search have in common.
namespace friendRow {

enum class ButtonColor { Blue, Red };

/// The player's name and the icon of their leader.
void addPlayer(Node* row, const ZqObjFriend& other, float nameSize, float nameX);
/// The button at the right end.
SpriteMenu* addAction(Node* row, ButtonColor color, const std::string& caption, const Tap& tap);

}  // namespace friendRow

#pragma once

#include "Classes/ui/Widgets.h"

class ZqObjMob;

/// What a guest's row has in common before the quest and after it.
namespace guestRow {

inline constexpr const char* kPicture = "101.121.png";
inline constexpr Outline kNameOutline{{40, 40, 20, 250}, 3};

/// `iconOption` holds MobIconOption bits.
void addLeader(Node* row, const ZqObjMob* leader, int iconOption);
/// Makes it the grey row that stands for no guest.
void markEmpty(Node* row);

}  // namespace guestRow

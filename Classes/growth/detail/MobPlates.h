#pragma once

#include "Classes/ui/Widgets.h"

class ZqMstMob;
class ZqMstSkill;
class ZqObjMobSkill;

/// The plates that the detail screen shares with the growth and skill screens.
namespace mobPlates {

/// The plate with a species' name, class and stars, anchored at its right edge. It slides 60 points left from `place`.
Sprite* addNamePlate(Node* parent, const ZqMstMob* master, const Place& place);

/// Puts a skill's icon, SP cost and name on a slot button ("101.110.png"). An unknown skill leaves it empty.
void fillSkillSlot(Node* slotButton, const ZqObjMobSkill* slot, float costTextSize);

/// Puts a species' special skill, or the word for none, on its box ("101.114.png").
void fillSpecialBox(Node* box, const ZqMstSkill* skill);

}  // namespace mobPlates

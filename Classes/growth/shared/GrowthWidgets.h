#pragma once

#include "Classes/ui/Widgets.h"

class MobStatusObject;
class ZqMstMob;
class ZqObjMob;

/// The pieces that the screens of the growth flows have in common.
namespace growth {

constexpr Outline kStartOutline{{115, 35, 120, 255}, 7};
constexpr Outline kSlotCountOutline{{50, 50, 10, 255}, 3};

/// The large violet button that sets a step going.
SpriteMenu* addStartButton(Node* parent, const std::string& caption, float captionSize, const Tap& tap,
                           const Place& place);

/// That button over the foot of an item or skill grid.
void addGridButton(Node* screen, const std::string& caption, const Tap& tap);

/// Adds the dial with the icon on its face. It slides 20 points right from `place`.
void addDial(Node* parent, MobStatusObject* dial, Node* icon, float scale, const Place& place);

/// The plate that slides in at the top right with a species' special skill, and the caption for its number of skill
/// slots. The caller adds that number.
Sprite* addInfoPlate(Node* screen, const ZqMstMob* master);

/// How a question or a result names a creature: its level and name in corner brackets, and a line break.
std::string nameLine(int level, const ZqMstMob* master);
std::string nameLine(const ZqObjMob& creature);

}  // namespace growth

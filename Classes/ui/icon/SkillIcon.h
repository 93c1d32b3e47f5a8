#pragma once

#include "Classes/ui/Widgets.h"
#include "Classes/ui/icon/IconOption.h"

class ZqMstSkill;
class ZqObjMobSkill;

/// Makes the icon of a skill. `option` holds SkillIconOption bits; a missing skill gives the empty frame.
class SkillIcon final {
public:
    static Sprite* makeIcon(const ZqMstSkill* skill, int option = SkillIconOption::Plain);
    static SpriteMenu* makeIcon(const ZqMstSkill* skill, const Tap& tap, int option);
    static Sprite* makeIconWithID(int skillId, int option = SkillIconOption::Plain);

    /// A skill that a creature carries, with its level.
    static Sprite* makeIcon(const ZqObjMobSkill* slot, int option = SkillIconOption::Plain);
    /// In the hub, a long tap opens the skill's detail.
    static SpriteMenu* makeIcon(ZqObjMobSkill* slot, const Tap& tap, int option);

    /// Has the letters of the skill's name, as an icon with SkillIconOption::Name shows it, drawn ahead.
    static void prepareName(const ZqMstSkill* skill);

    /// The words that stand where a special skill would show its SP cost.
    static Label* addSpecialMark(Node* parent, const Place& place);
};

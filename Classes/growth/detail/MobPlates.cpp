/*
 * Draws the plate with a species' name, class and stars, and fills skill and special-skill boxes
 * that the caller has made. What is drawn becomes a child of the plate or box, so it moves and
 * goes with it.
 */
#include "Classes/growth/detail/MobPlates.h"

#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/SkillIcon.h"

namespace mobPlates {
namespace {

constexpr Outline kSkillNameOutline{{160, 150, 110, 150}, 3};

void addSkillIcon(Node* slot, Sprite* icon) {
    addNode(slot, icon, at::centre(9, 0, 0).z(30).anchor(0, 0.5f))->setScale(0.68f);
}

}  // namespace

Sprite* addNamePlate(Node* parent, const ZqMstMob* master, const Place& place) {
    Sprite* plate = addSprite(parent, "101.107.png", place.anchor(1, 0.5f));
    plate->setCascadeOpacityEnabled(true);
    moveBy(plate, 0.2f, {-60, 0});
    // Without a species the bare plate still slides in and is returned.
    if (!master) return plate;

    addLabel(plate, master->name, {.size = 32, .align = Align::Left, .outline = {{40, 25, 25, 255}, 3}},
             at::centre(65, 0, 0).z(90));
    addLabel(plate, master->getClassName(),
             {.size = 28, .align = Align::Right, .color = {240, 225, 225}, .outline = {{70, 55, 55, 255}, 3}},
             at::top(-10, -5, 1).z(91));
    for (int i = 0; i < master->rarity; ++i) {
        // Stars run leftward from the right edge, 35 points apart, and pop up in turn: the fifth
        // (i = 4) sits at -165 and starts after 0.3 seconds.
        Sprite* star = addSprite(plate, "101.060.png", at::bottom(-25 - 35 * i, 8, 1).z(95).anchor(1, 0.5f));
        star->setScale(0);
        star->runAction(act::seq(act::wait(0.1 + 0.05 * i), act::backOut(act::scaleTo(0.3, 1))));
    }
    return plate;
}

void fillSkillSlot(Node* slotButton, const ZqObjMobSkill* slot, float costTextSize) {
    // The slot itself must not be null; its master record may be.
    if (!slot->master) return;
    addSkillIcon(slotButton, SkillIcon::makeIcon(slot));
    addLabel(slotButton, fmt::format("消費SP {}", slot->getSpCost()), {.size = costTextSize, .align = Align::Left},
             at::centre(-25, 29));
    addLabel(slotButton, slot->master->name, {.size = 22, .align = Align::Left, .outline = kSkillNameOutline},
             at::centre(-40, -26));
}

void fillSpecialBox(Node* box, const ZqMstSkill* skill) {
    // The mark goes on with or without a skill.
    SkillIcon::addSpecialMark(box, at::centre(-35, 29));
    const Place namePlace = at::centre(50, -28);
    if (skill) {
        addSkillIcon(box, SkillIcon::makeIcon(skill));
        addLabel(box, skill->name, {.size = 26, .outline = kSkillNameOutline}, namePlace);
    } else {
        addLabel(box, "なし", {.size = 25}, namePlace);
    }
}

}  // namespace mobPlates

/*
 * Builds the buttons, the dial, the skill plate and the name text that several growth screens use.
 * The functions hold no state: each adds its nodes to the parent it is given, or returns a string.
 * The dial and the plate start beside their resting place and slide to it in 0.2 s, so the place
 * given for the dial is where it starts.
 */
#include "Classes/growth/shared/GrowthWidgets.h"

#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/SkillIcon.h"

namespace growth {

SpriteMenu* addStartButton(Node* parent, const std::string& caption, float captionSize, const Tap& tap,
                           const Place& place) {
    return addButton(parent, "200.021.png", caption, {.size = captionSize, .outline = kStartOutline}, tap, place);
}

void addGridButton(Node* screen, const std::string& caption, const Tap& tap) {
    addStartButton(screen, caption, 50, tap, at::bottom(0, 150).z(50).tag(kAutoFadeTag));
}

void addDial(Node* parent, MobStatusObject* dial, Node* icon, float scale, const Place& place) {
    addNode(parent, dial, place);
    dial->setScale(scale);
    // Lets the icon fade together with the dial.
    dial->setCascadeOpacityEnabled(true);
    dial->addIcon(icon);
    moveBy(dial, 0.2f, {20, 0});
}

Sprite* addInfoPlate(Node* screen, const ZqMstMob* master) {
    // The 60 points to the right are taken back by the slide, which ends with the plate flush with
    // the edge; change both together.
    Sprite* plate = addSprite(screen, "100.038.png", at::top(60, -130, 1).z(50).anchor(1, 0.5f));
    moveBy(plate, 0.2f, {-60, 0});
    addLabel(plate, "スロット", {.size = 24}, at::centre(-80, 17).z(51));
    addLabel(plate, "スペシャルスキル",
             {.size = 22, .align = Align::Left, .color = {250, 240, 200}, .outline = {{100, 90, 10, 255}, 3}},
             at::centre(120, -40, 0));

    // A missing master, a skill that is not found and a skill whose id is not positive all end in
    // the same "なし" label.
    const ZqMstSkill* skill = master ? ZqMaster::getInstance()->getSkillWithSID(master->specialSkillId) : nullptr;
    const Place namePlace = at::centre(135, -75, 0);
    if (skill && skill->id > 0) {
        addNode(plate, SkillIcon::makeIcon(skill), at::centre(9, -65, 0).anchor(0, 0.5f))->setScale(0.55f);
        addLabel(plate, skill->name, {.size = 25, .align = Align::Left, .outline = {{160, 150, 110, 150}, 3}},
                 namePlace);
    } else {
        addLabel(plate, "なし", {.size = 25, .align = Align::Left}, namePlace);
    }
    return plate;
}

std::string nameLine(int level, const ZqMstMob* master) {
    return fmt::format("「Lv.{} {}」\n", level, master ? master->name : "");
}

std::string nameLine(const ZqObjMob& creature) {
    return nameLine(creature.level, creature.master);
}

}  // namespace growth

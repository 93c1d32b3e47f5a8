/*
 * Pops up a description of one skill, either from its master record or from a creature's slot. The
 * create() overloads build on one another, each adding its own fields, and describe() and
 * addSlotButtons() later read what was set. Tapping outside the buttons closes the pop-up; a
 * button closes it too, but leaves its action in exitCallback to run afterwards.
 */
#include "Classes/ui/list/SkillDetailLayer.h"

#include "Classes/model/Sounds.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/records/ZqObjMobSkill.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/SkillIcon.h"
#include "Classes/ui/list/InfoPanel.h"

namespace {

constexpr int kDimmerTag = 1;
constexpr int kHighestLevel = 3;
constexpr float kCloseSeconds = 0.15f;

Node* addPlate(Node* parent, const std::string& picture, const Place& place) {
    Sprite* plate = addSprite(parent, picture, place.tag(kAutoFadeTag));
    plate->setCascadeOpacityEnabled(true);
    fadeIn(plate, 0.1f);
    popIn(plate, 0.2f);
    return plate;
}

}  // namespace

SkillDetailLayer* SkillDetailLayer::create(const ZqMstSkill* skill) {
    SkillDetailLayer* layer = createNode<SkillDetailLayer>();
    layer->masterSkill = skill;
    return layer;
}

// The slot must not be null, as its master is read at once.
SkillDetailLayer* SkillDetailLayer::create(ZqObjMobSkill* slot) {
    SkillDetailLayer* layer = create(slot->master.get());
    layer->mobSkill = slot;
    return layer;
}

void SkillDetailLayer::onEnter() {
    MainLayers::onEnter();
    addDimmer(this, 100, kDimmerTag);
    const auto close = [this](const Touch&) {
        if (!busy) onExitTrasition();
    };
    // Swallows the touch so that it does not reach the screen below.
    addTouchListener({.swallow = true, .ended = close});
}

void SkillDetailLayer::onEnterTrasitionModal(float /*delay*/) {
    Node* heading = addPlate(this, "101.111.png", at::centre(0, 150).z(12).anchor(0.5f, 0));
    // The sheet is a child of the heading, so it scales and fades along with it.
    Node* sheet = addPlate(heading, "101.115.png", at::bottom(0, 9).z(10).anchor(0.5f, 1));
    // A skill that the master data does not know leaves the plates empty, but the pop-up still
    // opens and can be closed.
    if (masterSkill && ZqMaster::getInstance()->getSkillWithSID(masterSkill->id)) {
        describe(heading, sheet);
        // Both slot actions are set together, and only along with a slot, so this one test covers
        // forget_ and mobSkill too.
        if (upgrade_) addSlotButtons(heading, sheet);
    }
    MainLayers::onEnterTrasitionModal(0.2f);
}

void SkillDetailLayer::describe(Node* heading, Node* sheet) {
    const InfoPanel panel(heading, sheet);
    Sprite* icon = mobSkill ? SkillIcon::makeIcon(mobSkill.get()) : SkillIcon::makeIcon(masterSkill.get());
    panel.show(icon, 0.68f, masterSkill->name, masterSkill->description);
    // A special skill gets a mark where the SP cost would stand.
    if (special) {
        fadeIn(SkillIcon::addSpecialMark(heading, at::centre(0, 27).z(11)), 0.3f);
    } else {
        panel.showSpCost(mobSkill ? mobSkill->getSpCost() : masterSkill->spCost.getInt(), 24, 27);
    }
}

void SkillDetailLayer::addSlotButtons(Node* heading, Node* sheet) {
    SpriteMenu* upgrade = addButton(sheet, "100.032.png", guarded([this] { closeThen(upgrade_); }),
                                    at::bottom(0, -20).z(32).anchor(0.5f, 1));
    addLabel(upgrade, "強 化", {.size = 48, .outline = {kBlueButtonOutline, 5}}, at::centre(0, 2));
    // Levels 1 and 2 can be upgraded; at level 3 the button is disabled.
    upgrade->setEnable(mobSkill->level < kHighestLevel);

    SpriteMenu* forget = addButton(heading, "101.119.png", guarded(Se::Decide, [this] { closeThen(forget_); }),
                                   at::top(0, 40, 1).z(9).anchor(1, 0.5f));
    addLabel(forget, "忘れる", {.size = 28, .outline = {kRedButtonOutline, 2}}, at::centre(-45, -18));
}

void SkillDetailLayer::closeThen(const SlotAction& action) {
    // Captures copies of the action and the slot, not the layer, so the callback does not depend
    // on the layer's members.
    exitCallback = [action, slot = mobSkill](MainScene*, MainLayers*) { action(slot); };
    onExitTrasition();
}

void SkillDetailLayer::onExitTrasition() {
    // The dimmer fades over the same 0.15 seconds as the closing, so both end together.
    fadeOut(getChildByTag(kDimmerTag), kCloseSeconds);
    onExitTrasitionModal(kCloseSeconds);
}

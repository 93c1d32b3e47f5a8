/*
 * Assembles skill icons. frameOf chooses the base picture from the skill's main type, dress adds
 * the badge, name and stars from the master record, and for a slot decorate adds the level mark
 * and SP cost. The slot forms must run in that order, since decorate looks for the name label that
 * dress left under the tag kName. In dress a null skill leaves the bare frame, and a null icon is
 * handed back as null.
 */
#include "Classes/ui/icon/SkillIcon.h"

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/IconParts.h"
#include "Classes/ui/list/SkillDetailLayer.h"

namespace {

/// Each is the caption's z-order and its tag.
enum Caption : int { kName = 20, kSpCost };

// Shared by dress and prepareName; with two different styles the letters drawn ahead would not be
// those the icon shows.
const TextStyle kNameStyle{.size = 36, .outline = {{70, 65, 50, 240}, 4}};

// No skill counts as Element::None, and a type that has no picture falls back to 005.000.png.
std::string frameOf(const ZqMstSkill* skill) {
    const int type = skill ? skill->getMainType() : Element::None;
    return iconParts::pictureOr(fmt::format("005.00{}.png", type), "005.000.png");
}

/// A caption as wide as its icon; a name too long for one line goes on to the next.
Label* addCaption(Node* icon, const std::string& text, const TextStyle& style, Caption caption) {
    Label* label = addLabel(icon, text, style, at::centre().z(caption).tag(caption));
    label->setDimensions(icon->getContentSize().width);
    return label;
}

// A kind outside Physical to Magic gets no badge. At z 15 it lies over the level mark (11) and
// under the captions (20 and 21).
void addEffectBadge(Node* icon, int kind) {
    if (kind < SkillKind::Physical || kind > SkillKind::Magic) return;
    addSprite(icon, kind == SkillKind::Physical ? "005.021.png" : "005.022.png", at::centre().z(15));
}

template <class Icon>
Icon* dress(Icon* icon, const ZqMstSkill* skill, int option) {
    if (!icon) return nullptr;
    iconParts::setUp(icon, (option & SkillIconOption::FullSize) != 0);
    if (!skill) return icon;
    if (skill->mainValue) addEffectBadge(icon, skill->mainValue->valueKind);
    if (option & SkillIconOption::Name) {
        addCaption(icon, skill->name, kNameStyle, kName);
    }
    iconParts::addStars(icon, skill->rarity, 8);
    return icon;
}

// Both loops last 3.8 seconds and so stay in step: at 1.5 the first fades out while the second
// fades in, and at 3.4 they change back. The second starts at opacity 0, or both would show at
// once until the first change.
void showInTurn(Node* first, Node* second) {
    const Action leave = act::seq(act::wait(1.5), act::fadeOut(0.4));
    const Action arrive = act::seq(act::wait(1.5), act::fadeIn(0.4));
    first->runAction(act::forever(act::seq(leave, arrive)));
    second->setOpacity(0);
    second->runAction(act::forever(act::seq(arrive, leave)));
}

// Level 3 adds 005.013.png; level 0 adds no mark.
void decorate(Node* icon, const ZqObjMobSkill& slot, int option) {
    if (!icon) return;
    if (slot.level > 0) addSprite(icon, fmt::format("005.01{}.png", slot.level), at::centre().z(11));
    if (!(option & SkillIconOption::SpCost)) return;
    Label* cost = addCaption(icon, fmt::format("SP{}", slot.getSpCost()),
                             {.size = 39, .outline = {{140, 140, 180, 250}, 6}}, kSpCost);
    // Both captions sit on the icon's centre, so they take turns when the Name option has put a
    // name there. A cost alone stays in view.
    if (Node* name = icon->getChildByTag(kName)) showInTurn(name, cost);
}

}  // namespace

void SkillIcon::prepareName(const ZqMstSkill* skill) {
    if (skill) prepareLabel(skill->name, kNameStyle);
}

Sprite* SkillIcon::makeIcon(const ZqMstSkill* skill, int option) {
    return dress(Sprite::create(frameOf(skill)), skill, option);
}

SpriteMenu* SkillIcon::makeIcon(const ZqMstSkill* skill, const Tap& tap, int option) {
    return dress(SpriteMenu::createAtlas(frameOf(skill), tap.callback()), skill, option);
}

Sprite* SkillIcon::makeIconWithID(int skillId, int option) {
    return makeIcon(ZqMaster::getInstance()->getSkillWithSID(skillId), option);
}

Sprite* SkillIcon::makeIcon(const ZqObjMobSkill* slot, int option) {
    Sprite* icon = makeIcon(slot->master.get(), option);
    decorate(icon, *slot, option);
    return icon;
}

SpriteMenu* SkillIcon::makeIcon(ZqObjMobSkill* slot, const Tap& tap, int option) {
    SpriteMenu* icon = makeIcon(slot->master.get(), tap, option);
    decorate(icon, *slot, option);
    if (icon && !(option & SkillIconOption::NoLongTap)) {
        icon->setLongTapCallback([kept = RefPtr(slot)](SpriteMenu*) {
            // The hub is looked up when the long tap comes, not when the icon is made; if there is
            // none at that moment, nothing opens.
            MainScene* hub = ZqData::getInstance()->hubScene;
            if (hub) hub->pushModalLayer(SkillDetailLayer::create(kept.get()), SkillDetailLayer::kZOrder);
        });
    }
    return icon;
}

Label* SkillIcon::addSpecialMark(Node* parent, const Place& place) {
    return addLabel(parent, "スペシャルスキル",
                    {.size = 24, .color = {250, 240, 200}, .outline = {{100, 90, 10, 255}, 3}}, place);
}

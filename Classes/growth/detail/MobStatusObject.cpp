/*
 * Builds the panel when it enters the scene, from the creature and shadow set beforehand. The
 * creature gives the own values; the shown values come from the shadow if there is one, else from
 * the creature itself. Both go side by side into the bars and the SP label, which draw the shown
 * value and hand the pair to markComparison for the colouring.
 */
#include "Classes/growth/detail/MobStatusObject.h"

#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"
#include "platform/scene/NineSlice.h"

namespace {

// Each bar reaches its width in this many equal steps: the step width is divided by it and the
// repeat runs just as often, so the two uses must agree.
constexpr int kGrowthSteps = 300;

Place onDial(int zOrder) {
    return at::centre(-30, 0).z(zOrder);
}

const char* attackIconOf(const ZqMstMob* master) {
    const int kind = master ? master->kind.getInt() : 0;
    if (kind == MobKind::Attack) return "101.105.png";
    return kind == MobKind::Support || kind == MobKind::Magic ? "101.132.png" : "101.133.png";
}

}  // namespace

MobStatusObject* MobStatusObject::create(ZqObjMob* creature) {
    MobStatusObject* panel = createNode<MobStatusObject>();
    panel->creature = creature;
    return panel;
}

void MobStatusObject::setShadow(ZqObjMob* value) {
    shadow = value;
}

void MobStatusObject::addIcon(Node* icon, int tag) {
    addNode(this, icon, onDial(100).tag(tag));
}

void MobStatusObject::onEnter() {
    Node::onEnter();
    // The shadow replaces only the shown values, so a shadow without a creature still leaves the
    // panel empty.
    if (!creature) return;
    const ZqObjMob& shown = shadow ? *shadow : *creature;
    addDial();
    addBar({165, 72}, {120, 250, 120}, 31, creature->hp, shown.hp);
    addBar({182, 0}, {250, 120, 120}, 17, creature->attack, shown.attack);
    addBar({165, -72}, {120, 120, 250}, 16, creature->defence, shown.defence);
    addSp(creature->getSp(), shown.getSp());
}

void MobStatusObject::addDial() {
    addSprite(this, "101.100.png", onDial(10))->runAction(act::rotateBy(60, -90));
    addSprite(this, "101.101.png", onDial(20))->runAction(act::rotateBy(0.2, 30));
    addSprite(this, "101.102.png", at::centre(80, 200).z(11));

    Sprite* plate = addSprite(this, "101.103.png", onDial(15));
    plate->setCascadeOpacityEnabled(true);
    addSprite(plate, "101.104.png", at::centre(145, 71).z(50));
    addSprite(plate, attackIconOf(creature->master), at::centre(162, 0).z(50));
    addSprite(plate, "101.106.png", at::centre(145, -73).z(50));
}

void MobStatusObject::addBar(Vec2 position, Color color, float statPerPoint, int own, int shown) {
    NineSlice* bar = addNode(this, NineSlice::create("101/100.png", {0, 0, 119, 43}, {45, 21, 29, 1}),
                             at::centre(position.x, position.y).z(12).anchor(0, 0.5f));
    bar->setColor(color);
    bar->setCascadeOpacityEnabled(true);
    // A shown value of 3100 at 31 per point makes 100 points of growth, or a third of a point a
    // step. Float arithmetic keeps that fraction, which integer division would cut to 0.
    const auto widen = [bar, step = static_cast<float>(shown) / statPerPoint / kGrowthSteps] {
        const Size size = bar->getContentSize();
        bar->setContentSize({size.width + step, size.height});
    };
    bar->runAction(act::repeat(act::seq(act::wait(0.001), widen), kGrowthSteps));

    const TextStyle style{.size = 28, .align = Align::Left, .outline = {{30, 30, 30, 250}, 4}, .numerals = true};
    markComparison(addLabel(bar, std::to_string(shown), style, at::centre(40, 15, 0)), own, shown);
}

void MobStatusObject::addSp(int own, int shown) {
    constexpr Outline kOutline{{70, 40, 30, 250}, 4};
    addLabel(this, "SP", {.size = 32, .color = {240, 220, 210}, .outline = kOutline}, at::centre(55, 235).z(20));
    const TextStyle style{.size = 29, .outline = kOutline, .numerals = true};
    markComparison(addLabel(this, std::to_string(shown), style, at::centre(55, 195).z(21)), own, shown);
}

void MobStatusObject::markComparison(Label* label, int own, int shown) const {
    if (!shadow) return;
    // Only a lower value turns blue; an equal one, such as 500 against 500, takes the same red
    // tint as a gain.
    label->setColor(shown < own ? Color{180, 180, 255} : Color{255, 180, 180});
    pulse(label, 100, 1, 0.7f);
}

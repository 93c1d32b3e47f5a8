/*
 * Draws a creature between two glows above a tilted, turning circle, with a ring and pedestal
 * depending on the mode. The parts are built on entering, when the parent's size is at hand, and
 * are found again by tag when the creature is changed or the figure closes. So the figure has to
 * be in the scene before either is asked for. A lock keeps new taps out until the circle has
 * settled, on entering and after a change.
 */
#include "Classes/growth/detail/MobStandObject.h"

#include "Classes/model/Zq.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

/// Each is the child's z-order and its tag.
enum Part : int { kPedestal = 9, kCircle, kBackGlow = 19, kPicture, kFrontGlow };

// One number is both z-order and tag, which puts the picture (20) between the back glow (19) and
// the front glow (21). The anchor is the bottom edge, so y is where the part stands.
Place standing(int part, float y) {
    return at::centre(0, y).z(part).tag(part).anchor(0.5f, 0);
}

Action rise() {
    return act::spawn(act::fadeIn(0.25), act::moveBy(0.25, {0, 40}));
}

Action sink() {
    return act::spawn(act::fadeOut(0.1), act::moveBy(0.1, {0, -80}));
}

Action dip() {
    return act::seq(act::backOut(act::moveBy(0.2, {0, -10})), act::bounceOut(act::moveBy(0.1, {0, 10})));
}

void flare(Node* glow, const Action& before, const Action& settle) {
    // A flare may come while the last one is still settling; without the stop both would drive the
    // same opacity.
    glow->stopAllActions();
    glow->setScaleX(0.5f);
    glow->runAction(act::seq(before, act::spawn(act::fadeIn(0.2), act::scaleTo(0.2, 1)), settle));
}

/// The area is laid out on the design, so the touch is taken where it lies in the design, beside any side margin.
bool isOnFigure(const Touch& touch) {
    const Size screen = designSize();
    // A field of 600 by 550 points, from 250 below the middle of the design to 300 above it.
    return Rect(screen.width / 2 - 300, screen.height / 2 - 250, 600, 550).containsPoint(Zq::toVisiblePosition(touch));
}

}  // namespace

MobStandObject* MobStandObject::create(ZqObjMob* creature, Mode mode) {
    MobStandObject* figure = createNode<MobStandObject>();
    figure->creature = creature;
    figure->mode = mode;
    return figure;
}

void MobStandObject::onEnter() {
    Layer::onEnter();
    setContentSize(getParent()->getContentSize());
    addCircle();
    if (mode == kOnPedestal) {
        Sprite* pedestal = addSprite(this, "101/010.png", standing(kPedestal, -645));
        pedestal->setOpacity(0);
        pedestal->runAction(rise());
    }
    addGlow(kBackGlow);
    addGlow(kFrontGlow);
    if (creature) {
        addPicture(-260);
        flareGlows({}, 140, 30);
    }
    if (mode != kCircleOnly) listenForTaps();
}

Sprite* MobStandObject::getMobImage() const {
    return getChildByTag<Sprite>(kPicture);
}

void MobStandObject::addCircle() {
    Node* floor = addNode(this, Node::create(), at::centre(0, -155).z(kCircle).tag(kCircle));
    floor->setRotation3D(-85, 0, 0);
    floor->setPositionZ(-70);
    floor->setCascadeOpacityEnabled(true);
    floor->setOpacity(0);
    // The lock is on from the start and opens here, once the circle is up after 0.25 seconds.
    floor->runAction(act::seq(rise(), [this] { touchLocked = false; }));

    addSprite(floor, "101/011.png", at::centre().z(10))->runAction(act::forever(act::rotateBy(240, -360)));
    if (mode == kCircleOnly) return;
    Sprite* ring = addSprite(floor, "101/012.png", at::centre().z(15));
    ring->setRotation(180);
    // A tick of 6 degrees a second, so a full turn takes a minute.
    ring->runAction(act::forever(act::bounceOut(act::rotateBy(1, 6))));
}

void MobStandObject::addPicture(float y) {
    Sprite* picture = addNode(this, MobIcon::makeImage(creature), standing(kPicture, y));
    // There may be no picture to add; the circle and glows show all the same.
    if (!picture) return;
    picture->setOpacity(0);
    picture->runAction(act::seq(act::spawn(act::fadeIn(0.15), act::easeOut(act::moveBy(0.3, {0, 100}))),
                                act::forever(act::jumpBy(8, {}, 16, 1))));
}

void MobStandObject::addGlow(int tag) {
    Sprite* glow = addSprite(this, "101/013.png", standing(tag, -215));
    glow->setBlend(Blend::Additive);
    glow->setOpacity(0);
}

void MobStandObject::flareGlows(const Action& before, int backOpacity, int frontOpacity) {
    flare(getChildByTag(kBackGlow), before, act::fadeTo(1.6, backOpacity));
    flare(getChildByTag(kFrontGlow), before, act::fadeTo(0.8, frontOpacity));
}

void MobStandObject::putOutGlows() {
    for (const Part part : {kBackGlow, kFrontGlow}) {
        Node* glow = getChildByTag(part);
        glow->stopAllActions();
        fadeOut(glow);
    }
}

void MobStandObject::listenForTaps() {
    // The end is tested again because the finger may have left the figure since it went down, and
    // the callback may have been cleared.
    addTouchListener({
        .began = [this](const Touch& touch) { return !touchLocked && touchCallback && isOnFigure(touch); },
        .ended =
            [this](const Touch& touch) {
                if (touchCallback && isOnFigure(touch)) touchCallback(this);
            },
    });
}

void MobStandObject::changeMob(ZqObjMob* next) {
    touchLocked = true;
    if (Node* picture = getMobImage()) {
        // Retagged at once, so getMobImage finds the new picture and not the one still sinking.
        picture->setTag(tag::Leaving);
        picture->runAction(act::seq(sink(), act::removeSelf()));
    }
    if (next) {
        creature = next;
        addPicture(-230);
        // The glows may still be lit for the last creature, so they dim first and then flare.
        flareGlows(act::fadeOut(0.1), 180, 10);
    } else {
        putOutGlows();
    }
    // The dip ends where it began, so repeated changes do not shift the circle. The lock opens
    // when it is done, after 0.3 seconds.
    getChildByTag(kCircle)->runAction(act::seq(dip(), [this] { touchLocked = false; }));
    if (Node* pedestal = getChildByTag(kPedestal)) pedestal->runAction(dip());
}

void MobStandObject::actionClose() {
    if (Node* picture = getMobImage()) picture->runAction(sink());
    putOutGlows();
    slideOut(getChildByTag(kCircle), 0.15f, {0, -30});
    slideOut(getChildByTag(kPedestal), 0.15f, {0, -30});
}

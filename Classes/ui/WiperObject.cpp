/*
 * Hangs two copies of one arm picture on the dial and turns them in opposite directions. The arms
 * exist only after onEnter, so the wiper must have entered the scene before it is opened or
 * closed. All motions are relative, and closing reverses the shift and the turn of opening.
 */
#include "Classes/ui/WiperObject.h"

#include "Classes/ui/Widgets.h"

namespace {

constexpr float kOpenDegrees = 75;

/// `side` is -1 for the arm that opens to the left and 1 for the other.
Action openArm(float delay, float side) {
    // Each wave turns 5 degrees out and 5 back, so its endless repetition does not drift away from
    // the open angle.
    const Action wave = act::seq(act::wait(2.5), act::backOut(act::rotateBy(0.4, 5 * side)),
                                 act::bounceOut(act::rotateBy(0.5, -5 * side)));
    // For the left arm, side -1, this opens to -75 degrees, and the waves follow.
    return act::seq(act::wait(delay), act::backOut(act::rotateBy(0.4, kOpenDegrees * side)), act::forever(wave));
}

}  // namespace

WiperObject* WiperObject::create() {
    auto* wiper = createNode<WiperObject>();
    return wiper->setPicture("100.031.png") ? wiper : nullptr;
}

void WiperObject::onEnter() {
    Sprite::onEnter();
    // The anchor lies close to one end of the arm's height, so the arm swings about that end and
    // not its middle.
    const Place pivot = at::centre(0, 4).anchor(0.5f, 0.031f);
    firstArm = addSprite(this, "100.030.png", pivot.z(1));
    secondArm = addSprite(this, "100.030.png", pivot.z(2));
    setCascadeOpacityEnabled(true);
    // The dial stays unseen until actionOpen fades it in, and the arms with it, since opacity
    // cascades.
    setOpacity(0);
}

void WiperObject::actionOpen(float delay) {
    // Waits as long as the arms do, so the dial appears while they open.
    runAction(act::seq(act::wait(delay), act::spawn(act::moveBy(0.3, {0, -40}), act::fadeIn(0.3))));
    firstArm->runAction(openArm(delay, -1));
    secondArm->runAction(openArm(delay, 1));
}

void WiperObject::actionClose() {
    // The removal comes after 0.1 seconds, the time that the arms take to shut.
    runAction(act::seq(act::spawn(act::moveBy(0.1, {0, 40}), act::fadeOut(0.08)), act::removeSelf()));
    firstArm->runAction(act::rotateBy(0.1, kOpenDegrees));
    secondArm->runAction(act::rotateBy(0.1, -kOpenDegrees));
}

/*
 * A press runs from onTouchBegan, which tints the sprite and may start the long-tap wait, to
 * onTouchEnded, which fires the tap. Both ends of the wait meet in setPressed: it stops the
 * button's actions, so whatever ends a press also cancels a pending long tap. Straying, cancelling
 * and the long tap itself clear `pressed`, and a release that finds it clear does nothing.
 */
#include "Classes/ui/SpriteMenu.h"

#include <cmath>

namespace {

constexpr Color kPressedTint{160, 160, 160};
constexpr float kTapReach = 25;
constexpr double kLongTapSeconds = 0.4;

}  // namespace

SpriteMenu* SpriteMenu::create(const std::string& file, Callback tap) {
    auto* button = createNode<SpriteMenu>();
    if (!button->setPicture(file)) return nullptr;
    button->tapCallback = std::move(tap);
    // Kept in the button's own space and measured once, so a later change of content size does not
    // move the touch area.
    button->touchRect = {{}, button->getContentSize()};
    button->setCascadeColorEnabled(true);
    button->setCascadeOpacityEnabled(true);
    return button;
}

// Frames and files share one lookup.
SpriteMenu* SpriteMenu::createAtlas(const std::string& frame, Callback tap) {
    return create(frame, std::move(tap));
}

void SpriteMenu::onEnter() {
    Sprite::onEnter();
    addTouchListener({
        .swallow = swallowTouch,
        .began = [this](const Touch& touch) { return onTouchBegan(touch); },
        .moved =
            [this](const Touch& touch) {
                if (!isOnButton(touch)) dropPress();
            },
        .ended = [this](const Touch&) { onTouchEnded(); },
        .cancelled = [this](const Touch&) { dropPress(); },
    });
}

void SpriteMenu::onExit() {
    stopAllActions();
    Sprite::onExit();
}

void SpriteMenu::setColor(Color color) {
    baseColor = color;
    Sprite::setColor(color);
}

SpriteMenu* SpriteMenu::setLongTapCallback(Callback callback) {
    longTapCallback = std::move(callback);
    return this;
}

SpriteMenu* SpriteMenu::setSwallowTouch(bool swallow) {
    swallowTouch = swallow;
    return this;
}

void SpriteMenu::setEnable(bool enabled, bool changeLook) {
    if (enable == enabled) return;
    // Must come before `enable` changes, since dropPress does nothing on a disabled button.
    if (!enabled) dropPress();
    enable = enabled;
    if (changeLook) setPressed(!enabled);
}

Label* SpriteMenu::addLabel(Label* label) {
    if (!label) return nullptr;
    addChild(label)->setPositionCP(0, 0, 0.5f);
    return label;
}

void SpriteMenu::runActionSafe(const Action& action) {
    // Disabling comes first: its setPressed stops all actions and would stop the new one too.
    setEnable(false, true);
    runAction(act::seq(action, [this] { setEnable(true, true); }));
}

bool SpriteMenu::onTouchBegan(const Touch& touch) {
    if (!enable) return false;
    touchStart = touch.location;
    // Here the touch has strayed by nothing, as touchStart was just set, so only the rectangle
    // decides.
    if (!isOnButton(touch)) return false;
    setPressed(true);
    // Started after setPressed, which would otherwise stop the wait at once.
    if (longTapCallback) runAction(act::seq(act::wait(kLongTapSeconds), [this] { onHeld(); }));
    return true;
}

void SpriteMenu::onTouchEnded() {
    // A button that was disabled under the finger looks pressed, but must not fire.
    if (!pressed || !enable) return;
    setPressed(false);
    // The local copy keeps the handler alive while it runs, and no member is touched after the
    // call.
    if (const Callback tap = tapCallback) tap(this);
}

void SpriteMenu::dropPress() {
    if (pressed && enable) setPressed(false);
}

void SpriteMenu::onHeld() {
    if (!pressed) return;
    // Clears `pressed` before the handler runs, so lifting the finger afterwards does not count as
    // a tap as well.
    setPressed(false);
    if (const Callback longTap = longTapCallback) longTap(this);
}

bool SpriteMenu::isOnButton(const Touch& touch) const {
    const Vec2 strayed = touch.location - touchStart;
    // Each axis is tested by itself: a touch that moved by (20, 25) still counts, one that moved
    // by (26, 0) does not.
    return std::abs(strayed.x) <= kTapReach && std::abs(strayed.y) <= kTapReach &&
           touchRect.containsPoint(convertToNodeSpace(touch.location));
}

void SpriteMenu::setPressed(bool on) {
    pressed = on;
    stopAllActions();
    // Goes to the base class, because the button's own setColor would store the tint as baseColor.
    Sprite::setColor(on ? kPressedTint : baseColor);
}

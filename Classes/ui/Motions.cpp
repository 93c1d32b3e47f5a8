/*
 * Starts ready-made actions on nodes, the combined motions being built from the single ones.
 */
#include "Classes/ui/Motions.h"

#include "Classes/ui/SpriteMenu.h"

void fadeIn(Node* node, float seconds) {
    if (!node) return;
    node->setOpacity(0);
    node->runAction(act::fadeIn(seconds));
}

void fadeInSafe(SpriteMenu* button, float seconds) {
    if (!button) return;
    button->setOpacity(0);
    // Uses the button's own runner instead of runAction, which is what holds taps back during the
    // fade.
    button->runActionSafe(act::fadeIn(seconds));
}

void fadeOut(Node* node, float seconds) {
    if (node) node->runAction(act::fadeOut(seconds));
}

void fadeOutAndRemove(Node* node, float seconds) {
    if (node) node->runAction(act::seq(act::fadeOut(seconds), act::removeSelf()));
}

void moveBy(Node* node, float seconds, Vec2 distance) {
    if (node) node->runAction(act::moveBy(seconds, distance));
}

// The distance is relative, so the node is placed at its starting point and comes to rest that far
// away. Both actions run side by side for the same time.
void slideIn(Node* node, float seconds, Vec2 distance) {
    fadeIn(node, seconds);
    moveBy(node, seconds, distance);
}

void slideOut(Node* node, float seconds, Vec2 distance) {
    fadeOut(node, seconds);
    moveBy(node, seconds, distance);
}

void popIn(Node* node, float seconds) {
    if (!node) return;
    node->setScale(0.8f);
    // The easing overshoots scale 1 briefly before it settles.
    node->runAction(act::backOut(act::scaleTo(seconds, 1)));
}

void pulse(Node* node, int opacity, float secondsDown, float secondsUp) {
    if (node) node->runAction(act::forever(act::seq(act::fadeTo(secondsDown, opacity), act::fadeIn(secondsUp))));
}

#pragma once

#include "Classes/Engine.h"

class SpriteMenu;

// The entrances and exits that most screens share. Each starts at once, and does nothing for a null node.

/// Hides the node, then fades it in.
void fadeIn(Node* node, float seconds = 0.2f);
/// The same for a button that must refuse taps until it is fully there.
void fadeInSafe(SpriteMenu* button, float seconds = 0.2f);
void fadeOut(Node* node, float seconds = 0.1f);
void fadeOutAndRemove(Node* node, float seconds = 0.1f);

void moveBy(Node* node, float seconds, Vec2 distance);
/// Hides the node, then moves it while it fades in.
void slideIn(Node* node, float seconds, Vec2 distance);
/// Moves the node while it fades out.
void slideOut(Node* node, float seconds, Vec2 distance);

/// Springs from scale 0.8 to 1.
void popIn(Node* node, float seconds);
/// Fades to `opacity` and back to 255, for ever.
void pulse(Node* node, int opacity, float secondsDown, float secondsUp);

/// How long row `index` of a list takes to arrive: the lower rows come a little later.
constexpr float rowEntrySeconds(int index) {
    return 0.1f + 0.03f * static_cast<float>(index);
}

#pragma once

#include "Classes/Engine.h"
#include "platform/scene/NineSlice.h"

/// The framed window over a dimmed screen that alerts and dialogs share.
namespace modalWindow {

/// The window's picture, which a screen that raises alerts loads ahead.
constexpr const char* kPicture = "100/031.png";

/// Dims `owner`, blocks the touches below it and adds the window, still hidden.
NineSlice* add(Node* owner, Size windowSize);
Action popInAction();
/// Fades the dimming of `owner` out, and returns the window's own closing action.
Action beginClosing(Node* owner);

constexpr float kPopSeconds = 0.2f;

}  // namespace modalWindow

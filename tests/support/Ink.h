#pragma once

#include "platform/core/Geometry.h"
#include "platform/scene/Sprite.h"

/// The smallest upright rectangle of the scene that holds what a sprite draws with some weight (alpha of 64 or more)
/// inside `area`, as it shows; of no size when it draws nothing there. Reads the picture's own pixels, so that a
/// test can tell the drawn shape of a picture from the clear margins of its frame.
engine::Rect inkOf(const engine::Sprite& sprite, const engine::Rect& area);

#pragma once

#include "platform/core/Geometry.h"
#include "platform/scene/Sprite.h"

#include <string>
#include <vector>

/// The smallest upright rectangle of the scene that holds what a sprite draws with some weight (alpha of 64 or more)
/// inside `area`, as it shows; of no size when it draws nothing there. Reads the picture's own pixels, so that a
/// test can tell the drawn shape of a picture from the clear margins of its frame.
engine::Rect inkOf(const engine::Sprite& sprite, const engine::Rect& area);

namespace engine {
class Label;
}

/// Where each line of a centred, unscaled label in that font stands in the scene: as wide as its letters, as high as a
/// line. Blank lines are left out.
std::vector<engine::Rect> writtenLinesOf(const engine::Label& label, const std::string& font, float size);

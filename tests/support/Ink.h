#pragma once

#include "platform/core/Geometry.h"
#include "platform/scene/Sprite.h"

#include <string>
#include <vector>

/// The smallest upright rectangle of the scene that holds what a sprite draws with some weight (alpha of 64 or more)
/// inside `area`, as it shows; of no size when it draws nothing there. Reads the picture's own pixels, so that a
/// test can tell the drawn shape of a picture from the clear margins of its frame.
engine::Rect inkOf(const engine::Sprite& sprite, const engine::Rect& area);

/// What a sprite draws of its own picture, anywhere in the scene: the drawn tile of an icon whose picture is wider.
engine::Rect inkOf(const engine::Sprite& sprite);

namespace engine {
class Label;
}

/// Where each line of a centred, unscaled label in that font stands in the scene: as wide as its letters, as high as a
/// line. Blank lines are left out.
std::vector<engine::Rect> writtenLinesOf(const engine::Label& label, const std::string& font, float size);

/// How many levels of light (0 to 255) the pixel of `box` farthest from the most common light stands off it, in a
/// capture of a window of the design's size, leaving out the pixels that lie in any of `covered`: what a dimmed
/// caption still shows of itself against its plate, when `covered` holds what stands over it.
int spreadOf(const engine::Bitmap& capture, const engine::Rect& box, const std::vector<engine::Rect>& covered);

class Driver;
class Query;

/// Every caption of the screen that `below` names, dimmed under the screen `over`, stands at most `calm` levels of
/// light off its plate wherever no part of `over` covers it: so that it runs through none of the texts of `over`.
/// A caption that reads on its plate, dimmed to a fifth, keeps about a fifth of its contrast: 30 levels or so. A
/// white caption with a dark edge keeps at least half of what parts the two, on a plate of the light between them.
void expectCalmUnder(Driver& player, const engine::Node& over, const Query& below, int calm = 30);

/// The smallest upright rectangle of the scene that holds a label's letters and their outline, as they show.
engine::Rect inkOf(const engine::Label& label);

/// Whether two rectangles share any area.
bool overlap(const engine::Rect& one, const engine::Rect& other);

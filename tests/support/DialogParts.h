#pragma once

#include <string>
#include <vector>

#include "platform/scene/Node.h"

/// A dialog's own parts, one a line: what each is (a text, a picture's frame, "button FRAME CAPTION", "box", "dimmer"),
/// where it lies from the dialog's centre, its z and its tag. Sorted, so that two lists compare as sets.
std::vector<std::string> partsOf(const engine::Node& dialog);

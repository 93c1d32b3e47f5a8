#pragma once

#include "Classes/growth/shared/GrowthWidgets.h"

namespace growth {

/// The large button over the foot of an item or skill grid.
inline void addGridButton(Node* screen, const std::string& caption, const Tap& tap) {
    addStartButton(screen, caption, 50, tap, at::bottom(0, 150).z(50).tag(kAutoFadeTag));
}

}  // namespace growth

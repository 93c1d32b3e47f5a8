#pragma once

#include "tools/bench/Scenes.h"

class Player;

namespace bench {

/// From home, walks to the hub's screens and records how each of them opens.
FramesByName openEveryScreen(Player& player, FrameMeter& meter);

}  // namespace bench

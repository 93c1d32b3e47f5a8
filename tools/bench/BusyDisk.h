#pragma once

#include "tools/bench/Scenes.h"

namespace bench {

/// The tour of `takeTour`, while a thread of the benchmark streams writes with syncs to the disk that holds the game's
/// data, as a download, a copy or a backup does beside the game on a player's machine.
struct BusyTour {
    Tour tour;
    double streamedMegabytes = 0;
    int syncs = 0;
};
BusyTour takeTourBesideBusyDisk();

}  // namespace bench

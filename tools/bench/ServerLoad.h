#pragma once

#include <vector>

#include "tools/bench/Timing.h"

namespace bench {

/// Has 50 players start and finish a quest, draw and sell, over and over and with no pause, on loopback. Every request
/// writes to the database. Returns each one's wait for its reply; throws std::runtime_error if any is refused.
std::vector<Cost> loadServer();

}  // namespace bench

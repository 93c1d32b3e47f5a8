#pragma once

#include <string>

#include "tools/bench/Timing.h"

namespace bench {

/// The benchmark runs itself with this flag and a data directory to see the game start.
inline constexpr const char* kFirstFrameFlag = "--first-frame";

/// From the start of a process to its first frame: the medians of several starts, taken in turn.
struct StartUps {
    Cost game;
    Cost bareWindow;
};

StartUps timeStartUps();
/// The median frame of one blended full-screen picture.
Cost timeBaselineFrame();

/// Starts the game as its `main` does, but with no display, and prints a line once the first frame is drawn.
void showFirstFrame(const std::string& dataDirectory);

}  // namespace bench

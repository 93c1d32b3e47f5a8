#pragma once

#include <filesystem>

#include <map>
#include <string>

#include "tools/bench/FrameMeter.h"

/// The measurements that play the real game, by touches, each in a process of its own against a server of its own.
namespace bench {

using FramesByName = std::map<std::string, Frames>;

inline constexpr const char* kLongList = "list of 500";

/// One launch, by a player who owns 500 creatures.
struct Tour {
    FramesByName scenes;
    /// The frames from the tap that opens a hub screen, for the first time, until it stands still.
    FramesByName openings;
    /// Those of the changes of scene: into a battle and out of it, and back to the title.
    FramesByName sceneChanges;
    double peakMegabytes = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tour, scenes, openings, sceneChanges, peakMegabytes)

/// The game's data and the server's lie in a new directory in `parent`.
Tour takeTour(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
/// The same scrolling as in the tour, by a player who owns 50.
Frames scrollShortList();
/// The resident megabytes after each round of a quest, a fusion and a draw.
std::vector<double> playRounds(int rounds);

}  // namespace bench

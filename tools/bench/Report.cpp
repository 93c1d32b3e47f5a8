/*
 * Runs the measurements and reduces them to named figures, which are printed beside their goals or
 * as JSON. Each measure method fills its own keys in figures_, so they can be run in any
 * selection, and the outputs show just what was measured. Most raw costs pass through note, which
 * can print them on their way into a figure.
 */
#include "tools/bench/Report.h"

#include <fmt/core.h>

#include "tools/bench/BusyDisk.h"
#include "tools/bench/ServerLoad.h"
#include "tools/bench/StartUp.h"

namespace bench {
namespace {

struct Goal {
    const char* key;
    double atMost;
};

// Each key must match the one a measure method writes, or its row never appears. The order here is
// the order of the table.
constexpr Goal kGoals[] = {{"frame_cpu_p99_ms", 2},        {"frame_vs_baseline", 8},
                           {"list_500_vs_50", 1.2},        {"screen_change_max_ms", 16.7},
                           {"first_frame_vs_baseline", 2}, {"peak_rss_mb", 350},
                           {"rss_growth_percent", 2},      {"server_p99_ms", 20},
                           {"server_p99_vs_sync", 2},      {"busy_disk_screen_change_max_ms", 33}};

// Memory growth is counted from the end of this round, so what the earlier rounds load for the
// first time is left out.
constexpr int kWarmRounds = 10;
constexpr int kRounds = 50;

}  // namespace

void Report::measureFrames() {
    const Cost baseline = timeBaselineFrame();
    note("baseline frame, median", baseline);
    const Tour tour = takeTour();
    addScenes(tour.scenes, baseline);
    addOpenings(tour.openings);
    addOpenings(tour.sceneChanges);
    figures_["peak_rss_mb"] = tour.peakMegabytes;
    const double longList = note("list of 500, mean frame", mean(tour.scenes.at(kLongList).whole));
    figures_["list_500_vs_50"] = longList / note("list of 50, mean frame", mean(scrollShortList().whole));
}

// The ratio compares clock medians: with a baseline of 0.5 ms, a scene whose median frame takes 3
// ms scores 6, within the goal of 8. The worst scene decides both figures.
void Report::addScenes(const FramesByName& scenes, const Cost& baseline) {
    for (const auto& [name, frames] : scenes) {
        const std::string scene = fmt::format("{} ({} frames)", name, frames.whole.size());
        keepWorst("frame_cpu_p99_ms", note(scene + ", update and draw list, p99", percentile(frames.prepared, 0.99)));
        keepWorst("frame_vs_baseline", note(scene + ", median frame", median(frames.whole)) / baseline.clock);
    }
}

// One slow frame is enough to set the figure, as the longest is taken and not a percentile below
// it. Openings and scene changes share the same key.
void Report::addOpenings(const FramesByName& openings) {
    for (const auto& [name, frames] : openings) {
        note(name + ", longest update and draw list", percentile(frames.prepared, 1));
        keepWorst("screen_change_max_ms", note(name + ", longest frame", percentile(frames.whole, 1)));
    }
}

void Report::measureStartUp() {
    const StartUps starts = timeStartUps();
    const double game = note("the game's first frame", starts.game);
    figures_["first_frame_vs_baseline"] = game / note("a bare window's first frame", starts.bareWindow);
}

void Report::measureMemory() {
    const std::vector<double> resident = playRounds(kRounds);
    for (int round = 0; details_ && round < kRounds; ++round) {
        fmt::print(stderr, "{:8.1f} MB after round {}\n", resident[round], round + 1);
    }
    // With 200 MB after round 10 and 203 MB after round 50, this gives 1.5 percent. Memory that
    // shrinks gives a negative figure, which meets the goal.
    figures_["rss_growth_percent"] = (resident.back() / resident[kWarmRounds - 1] - 1) * 100;
}

void Report::measureServer() {
    const ServerLoad load = loadServer();
    note("request, median", median(load.waits));
    figures_["server_p99_ms"] = note("request, p99", percentile(load.waits, 0.99));
    note("bare write and sync beside the database, median", median(load.syncs));
    note("bare write and sync beside the database, p99", percentile(load.syncs, 0.99));
    // The sync's p99 counts as at least kLeastSyncMs: a p99 wait of 15 ms beside syncs of 0.1 ms
    // gives 1.5, not 150.
    figures_["server_p99_vs_sync"] = p99VsSync(load);
}

void Report::measureBusyDisk() {
    const BusyTour busy = takeTourBesideBusyDisk();
    if (details_)
        fmt::print(stderr, "{:8.0f} MB streamed beside the tour, {} syncs\n", busy.streamedMegabytes, busy.syncs);
    for (const FramesByName* changes : {&busy.tour.openings, &busy.tour.sceneChanges}) {
        for (const auto& [name, frames] : *changes) {
            const double longest = note("beside a busy disk, " + name + ", longest frame", percentile(frames.whole, 1));
            // Has a key of its own, so that the slower disk does not spoil the figure of the
            // undisturbed tour.
            keepWorst("busy_disk_screen_change_max_ms", longest);
        }
    }
}

void Report::keepWorst(const std::string& key, double value) {
    // A missing key starts at 0, so the first positive value replaces it.
    figures_[key] = std::max(figures_[key], value);
}

// Returns the clock time whether or not it prints, so a call can stand inside a calculation.
double Report::note(const std::string& what, const Cost& cost) const {
    if (details_) fmt::print(stderr, "{:8.2f} ms {:8.2f} ms on processors  {}\n", cost.clock, cost.processor, what);
    return cost.clock;
}

std::string Report::table() const {
    std::string lines = fmt::format("{:<24} {:>9} {:>8}\n", "figure", "measured", "goal");
    for (const auto& [key, atMost] : kGoals) {
        if (!figures_.contains(key)) continue;
        const double value = figures_.at(key);
        // The comparison uses the unrounded value: 2.004 against a goal of 2 is shown as 2.00 and
        // still counts as missed.
        lines += fmt::format("{:<24} {:>9.2f} {:>8}  {}\n", key, value, atMost, value <= atMost ? "met" : "MISSED");
    }
    return lines;
}

std::string Report::json() const {
    return nlohmann::json(figures_).dump() + '\n';
}

}  // namespace bench

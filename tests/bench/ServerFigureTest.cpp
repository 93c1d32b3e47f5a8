// The shapes differ between waits and syncs, so that any other percentile, or a mean, gives another ratio.

#include <gtest/gtest.h>

#include "tools/bench/ServerLoad.h"

using bench::Cost;

namespace {

/// Samples of the given clock times, each repeated, in the order given; the processors' times are all `processor`.
std::vector<Cost> samples(std::initializer_list<std::pair<int, double>> runs, double processor) {
    std::vector<Cost> all;
    for (const auto& [count, clock] : runs) all.insert(all.end(), count, Cost{clock, processor});
    return all;
}

}  // namespace

TEST(ServerFigure, IsTheP99WaitOverTheP99SyncFlooredWhereSyncsCostNextToNothing) {
    // Of 100 waits the 99th is 40 ms; the median is 10 and the longest 500.
    const std::vector<Cost> waits = samples({{1, 500}, {5, 40}, {94, 10}}, 0.2);
    const struct {
        std::vector<Cost> syncs;
        double ratio;
    } cases[] = {
        {samples({{9, 16}, {90, 1}, {1, 100}}, 0.05), 40.0 / 16},
        // As on tmpfs: 0.5 ms is under the floor, which then stands in for it.
        {samples({{90, 0.02}, {1, 3}, {9, 0.5}}, 0.05), 40 / bench::kLeastSyncMs},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(bench::p99VsSync({.waits = waits, .syncs = c.syncs}), c.ratio);
}

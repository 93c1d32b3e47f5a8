#pragma once

#include <algorithm>
#include <vector>

#include "tools/bench/Timing.h"

namespace bench {

struct ServerLoad {
    std::vector<Cost> waits;  ///< Each request's wait for its reply.
    /// Each bare write and sync of a small file beside the database: half just before the load, half just after.
    std::vector<Cost> syncs;
};

/// Has 50 players start and finish a quest, draw and sell, over and over and with no pause, on loopback. Every request
/// writes to the database. Throws std::runtime_error if any is refused.
ServerLoad loadServer();

/// A sync is taken to cost at least this. On a disk where one costs next to nothing (tmpfs, a write cache that ignores
/// flushes), the wait for a reply is the server's processing of the other players' requests, and a ratio to the sync
/// would grow without bound. Floored at half the goal of `server_p99_ms`, the ratio's goal of 2 is that goal where the
/// disk is fast, and excuses a longer wait only where the disk's own p99 sync is longer than this.
constexpr double kLeastSyncMs = 10;

/// The p99 of the wait for a reply, in p99s of a bare sync on the same disk.
inline double p99VsSync(const ServerLoad& load) {
    return percentile(load.waits, 0.99).clock / std::max(percentile(load.syncs, 0.99).clock, kLeastSyncMs);
}

}  // namespace bench

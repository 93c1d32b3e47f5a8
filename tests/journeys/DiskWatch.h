#pragma once

/// Watches the calls with which a launch of the game writes, syncs and removes files. The linker sends those calls to
/// DiskWatch.cpp (see tests/CMakeLists.txt), for the journeys' program alone. In every launch, a sync that the main
/// thread asks for fails the journey, with the stack of the call.
namespace diskWatch {

/// Counted in every process of the test, so that a launch can be stopped at a chosen one of them.
struct Counts {
    int calls;   ///< Opens for writing, writes, syncs, renames and removals since `stopAt` was last set.
    int stopAt;  ///< The call at which the launch stops for good, before making it; 0 for none.
    int stopped;
};

/// Shared by the test and the launches that it forks.
Counts& counts();
/// From the next call on, the launch stops (in that call, before it is made) at the `call`th one.
void stopAt(int call);

}  // namespace diskWatch

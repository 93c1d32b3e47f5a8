#pragma once

#include <chrono>
#include <functional>

namespace engine {

/// The way from other threads to the main one.
class MainThread final {
public:
    /// Runs the task at the start of a later frame, in order. Any thread. Dropped once the platform has shut down.
    static void post(std::function<void()> task);

    /// Registers work for the platform's shutdown, such as joining a thread. The last registered runs first.
    static void atShutdown(std::function<void()> task);

    /// Runs what has been posted so far. False when there was nothing.
    static bool runPosted();

    /// Blocks until no PendingWork is left. False when the time ran out.
    static bool waitForWork(std::chrono::milliseconds limit);
    static bool hasPendingWork();

    static void startUp();
    static void shutDown();

    /// Held across a fork by whoever forks, so that the child does not start with a lock that another thread of the
    /// parent held. Taken last: no other lock is taken while it is held.
    static void lockForFork();
    static void unlockAfterFork();
};

/// Gives the calling thread a name, which a thread that is left behind or hangs can then be told by. At most 15 bytes.
void nameThisThread(const char* name);

/// Marks work on another thread that will end by posting its result: post first, then let go of the mark. A test that
/// steps time waits for such work, so that a slow machine does not look like a slow network.
class PendingWork final {
public:
    PendingWork();
    PendingWork(const PendingWork&);
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork();
};

}  // namespace engine

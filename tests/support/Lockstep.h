#pragma once

#include <functional>
#include <vector>

#include "tests/support/TestServer.h"

/// Keeps the stepped clocks of several game processes together, through memory that they share. Time passes in
/// rounds, and no device begins one before all have ended the last. Make it before the processes.
class Lockstep final {
public:
    explicit Lockstep(int devices);
    ~Lockstep();
    Lockstep(const Lockstep&) = delete;
    Lockstep& operator=(const Lockstep&) = delete;

    // In a device's process.

    /// Waits for the others to end this round too.
    void endRound(int device);
    /// Says that the battle server has something new for the others; `news` counts such calls and ended devices.
    void announceNews();
    int news() const;
    /// Counts one more meeting point as reached.
    void arrive(int device);
    /// Whether every device that still runs has reached as many.
    bool haveAllArrived(int device) const;
    /// Lets the others go on alone until they have all reached their next meeting point.
    void sitOut(int device);

    // In the test's own process.

    /// Waits until the processes, one for each device in order, have ended; the first that fails ends the others.
    /// `finish` is given each as it ends, and must throw for a failed one. The server's clock is held meanwhile, so
    /// that a slow machine does not look like a silent host.
    void supervise(const std::vector<int>& processes, TestServer& server, const std::function<void(int)>& finish);

private:
    struct Progress;
    struct Shared;

    bool everyOther(int device, const std::function<bool(const Progress&)>& holds) const;
    void awaitEveryOther(int device, const std::function<bool(const Progress&)>& holds) const;
    void wakeAll() const;
    void killTheRest(const std::vector<int>& processes) const;

    int devices_;
    Shared* shared_;
    Progress* progress_;
};

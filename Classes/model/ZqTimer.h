#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace engine {
class Metronome;
class Node;
}  // namespace engine

/// The server clock: set by every usable reply and advanced each second by a thread of its own. Every rule that
/// depends on time reads it, never the device's clock. That thread touches only the clock; all else here, the
/// per-second events included, happens on the main thread.
class ZqTimer final {
public:
    using Event = std::function<void(ZqTimer*)>;

    /// Starts the thread on first use.
    static ZqTimer* getInstance();
    /// Drops every event and sets the clock, the start day and the background time to 0. The thread goes on.
    static void releaseAll();
    /// Ends the thread and the timer. The platform's shutdown calls it.
    static void shutDown();

    ~ZqTimer();

    /// Seconds since 1970; about 0 from the title until the first reply.
    int getClock() const { return clock_; }
    void setClock(int time) { clock_ = time; }
    /// Takes the device's time if the clock is still 0, and notes the game day if that is. Returns the clock.
    int startClock();
    void selfCountUp(int seconds) { clock_ += seconds; }
    int getStartDay() const { return startDay_; }
    /// How far a time is from now, either way, in its largest unit.
    std::string diffWithNow(int time) const;

    /// Replaces the node's earlier event. An event may add or remove any event while it runs.
    void addPerSecondEvent(engine::Node* node, Event event);
    /// A screen calls it before its node leaves the scene.
    void removePerSecondEvent(engine::Node* node);

    /// When the app went to the background, in device time.
    void setBackgroundTime(int time) { backgroundTime_ = time; }
    /// In the hub, after more than 10 s away, checks the account and then the game day.
    void onEnterForeground() const;

private:
    struct Entry {
        engine::Weak<engine::Node> node;
        Event event;
    };

    ZqTimer();
    void countSecond();
    void runEvents();

    std::atomic<int> clock_ = 0;
    int startDay_ = 0;
    int backgroundTime_ = 0;
    std::map<engine::Node*, Entry> events_;
    bool counting_ = true;  ///< The thread's own.
    // Last, so that the thread is joined before anything that it uses goes.
    std::unique_ptr<engine::Metronome> metronome_;
};

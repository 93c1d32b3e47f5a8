#pragma once

#include <memory>

#include "platform/action/Action.h"

namespace engine {

/// An action under way. It is told the time since its own start, never a step, so no time is lost between its parts.
class Playback {
public:
    virtual ~Playback() = default;

    /// Shows the state at `time`. An ease may take it a little outside the duration.
    virtual void seek(double time) = 0;
    /// Shows the end state. Called once, and last.
    virtual void finish() = 0;
};

/// The shared, immutable inside of an Action.
class Recipe {
public:
    explicit Recipe(double duration) : duration_(duration) {}
    virtual ~Recipe() = default;

    double duration() const { return duration_; }
    /// `stopped` turns true when a callback stops the run; nothing may happen after that.
    virtual std::unique_ptr<Playback> start(Node& target, const bool& stopped) const = 0;

private:
    double duration_;
};

/// Whether `time` has reached `end`, allowing for durations written as floats and for summed frame times.
inline bool hasReached(double time, double end) {
    return time + 1e-6 >= end;
}

/// An action that a node runs.
class RunningAction final {
public:
    RunningAction(Action action, int tag) : action_(std::move(action)), tag_(tag) {}

    void advance(Node& target, double seconds);
    void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    int tag() const { return tag_; }

private:
    Action action_;
    std::unique_ptr<Playback> playback_;
    double elapsed_ = 0;
    int tag_;
    bool stopped_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

/// The device's time: the real one, or one that a test steps.
class Clock final {
public:
    /// Seconds since 1970.
    static std::int64_t now();

    /// From here on time stands at `start` and moves only by `advance`. Call it before any Metronome exists.
    static void useSteppedTime(std::int64_t start);

    /// Moves stepped time on, and returns once every Metronome has caught up.
    static void advance(double seconds);
};

/// A thread that calls a function once a second of the Clock, on that thread, until the object is destroyed.
class Metronome final {
public:
    explicit Metronome(std::function<void()> beat);
    ~Metronome();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>

namespace engine {

/// Timers for things that are not nodes. They are known by owner and key, and survive scene changes.
class Scheduler final {
public:
    /// Runs the function after `delay`, and then `repeats` more times, `interval` apart. It replaces the owner's timer
    /// of the same key, also from within that timer's own function.
    static void schedule(const void* owner, const std::string& key, std::function<void()> function, double interval,
                         int repeats, double delay);
    static void unschedule(const void* owner, const std::string& key);

    static void advance(double seconds);
    static void clear();
};

}  // namespace engine

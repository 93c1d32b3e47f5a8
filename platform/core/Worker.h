#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/MainThread.h"

namespace engine {

/// A thread that runs jobs one after another, each counted as PendingWork. It starts with the first job and ends with
/// the platform, so it is meant to be a static object. Push from the main thread.
class Worker final {
public:
    /// A long job watches the token, which tells it that the platform is shutting down.
    using Job = std::function<void(const std::stop_token&)>;

    /// At most 15 bytes.
    explicit Worker(const char* name) : name_(name) {}

    void push(Job job);

private:
    struct Entry {
        PendingWork pending;
        Job job;
    };

    void run(const std::stop_token& stop);

    const char* name_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Entry> queue_;
    std::jthread thread_;
};

}  // namespace engine

#pragma once

#include <map>
#include <mutex>
#include <thread>

namespace engine {

/// For tests: how often each thing has been made, and on which threads. It keeps a number for each thread that made a
/// thing rather than a note of every time, so that a long game does not add to it. Any thread.
template <class Key>
class WorkCounts final {
public:
    void count(const Key& key) {
        const std::scoped_lock lock(mutex_);
        ++counts_[key][std::this_thread::get_id()];
    }

    /// On any thread, or on the calling one.
    int of(const Key& key, bool onThisThread) const {
        const std::scoped_lock lock(mutex_);
        const auto found = counts_.find(key);
        if (found == counts_.end()) return 0;
        int total = 0;
        for (const auto& [thread, count] : found->second) {
            if (!onThisThread || thread == std::this_thread::get_id()) total += count;
        }
        return total;
    }

private:
    mutable std::mutex mutex_;
    std::map<Key, std::map<std::thread::id, int>> counts_;
};

}  // namespace engine

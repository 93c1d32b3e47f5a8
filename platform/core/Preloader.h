#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/MainThread.h"

namespace engine {

/// Makes things by name on loader threads of its own, ahead of the frame that needs them, and keeps each until the
/// main thread takes it. A name is made once: the main thread, asking for one that no loader has begun, makes it there
/// and then and the loaders pass it by; asking for one that a loader is making, it waits for that, which ends sooner
/// than making it again. Each name that is asked for counts as PendingWork until it is made. The threads end with the
/// platform, and start again with the next request. Call from the main thread.
template <class Result>
class Preloader final {
public:
    using Make = std::function<Result(const std::string& name)>;
    /// Runs on the main thread in a later frame, when a loader has made that name.
    using Made = std::function<void(const std::string& name)>;

    /// The name is for the threads, at most 15 bytes.
    Preloader(const char* threadName, int threads, Make make, Made made = {})
        : shared_(std::make_shared<Shared>(std::move(make), std::move(made))),
          threadName_(threadName),
          threadCount_(threads) {}
    ~Preloader() { stop(); }
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    /// Queues the name, unless it is queued, being made or made already.
    void request(const std::string& name) {
        startThreads();
        const std::scoped_lock lock(shared_->mutex);
        const auto [entry, isNew] = shared_->entries.try_emplace(name);
        // Asked for again after a clear, what is being made is kept after all.
        if (!isNew) entry->second.dropped = false;
        if (!isNew) return;
        shared_->queue.push_back(name);
        shared_->wake.notify_one();
    }

    /// The thing made by a loader, waited for when one is making it, or made now when none has begun; nothing when
    /// the name was never requested, or has been taken already.
    std::optional<Result> take(const std::string& name) {
        std::unique_lock lock(shared_->mutex);
        const auto found = shared_->entries.find(name);
        if (found == shared_->entries.end() || found->second.dropped) return std::nullopt;
        if (found->second.stage == Stage::Queued) {
            shared_->entries.erase(found);
            lock.unlock();
            return shared_->make(name);
        }
        if (takeWaitsForTests_) takeWaitsForTests_(name);
        shared_->done.wait(lock, [&] { return found->second.stage == Stage::Made; });
        Result result = std::move(*found->second.result);
        shared_->entries.erase(found);
        return result;
    }

    /// What a loader has made, and nothing while it is queued or being made.
    std::optional<Result> takeMade(const std::string& name) {
        const std::scoped_lock lock(shared_->mutex);
        const auto found = shared_->entries.find(name);
        if (found == shared_->entries.end() || found->second.stage != Stage::Made) return std::nullopt;
        Result result = std::move(*found->second.result);
        shared_->entries.erase(found);
        return result;
    }

    /// Whether the name is queued or being made: whether taking it now would read or wait.
    bool isPending(const std::string& name) const {
        const std::scoped_lock lock(shared_->mutex);
        const auto found = shared_->entries.find(name);
        return found != shared_->entries.end() && !found->second.dropped && found->second.stage != Stage::Made;
    }

    bool isRequested(const std::string& name) const {
        const std::scoped_lock lock(shared_->mutex);
        const auto found = shared_->entries.find(name);
        return found != shared_->entries.end() && !found->second.dropped;
    }

    /// For tests: runs on the main thread, under the lock that the loaders need to finish, when `take` is about to
    /// wait for a loader that is making the name.
    void onTakeWaitsForTests(std::function<void(const std::string& name)> hook) {
        takeWaitsForTests_ = std::move(hook);
    }

    /// Forgets every name; what a loader is making now is thrown away when it is done.
    void clear() {
        const std::scoped_lock lock(shared_->mutex);
        std::erase_if(shared_->entries, [](const auto& entry) { return entry.second.stage != Stage::Making; });
        for (auto& [name, entry] : shared_->entries) entry.dropped = true;
        shared_->queue.clear();
    }

private:
    enum class Stage { Queued, Making, Made };

    struct Entry {
        std::optional<PendingWork> pending{std::in_place};
        Stage stage = Stage::Queued;
        bool dropped = false;
        std::optional<Result> result;
    };

    /// What the loaders share with the main thread. They keep it alive while they run.
    struct Shared {
        Shared(Make makeThing, Made madeThing) : make(std::move(makeThing)), made(std::move(madeThing)) {}

        const Make make;
        const Made made;
        mutable std::mutex mutex;
        std::condition_variable_any wake;
        std::condition_variable done;
        std::map<std::string, Entry> entries;
        std::deque<std::string> queue;
    };

    static void load(const std::shared_ptr<Shared>& shared, const std::stop_token& stop) {
        while (true) {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, stop, [&] { return !shared->queue.empty(); });
            if (stop.stop_requested()) return;
            const std::string name = std::move(shared->queue.front());
            shared->queue.pop_front();
            // The main thread may have taken it from the queue.
            const auto found = shared->entries.find(name);
            if (found == shared->entries.end() || found->second.stage != Stage::Queued) continue;
            found->second.stage = Stage::Making;
            lock.unlock();

            Result result = shared->make(name);
            lock.lock();
            // A map's entries stay where they are while others come and go; a cleared one is still there, dropped.
            Entry& entry = shared->entries.at(name);
            if (entry.dropped) {
                shared->entries.erase(name);
                continue;
            }
            entry.result = std::move(result);
            entry.stage = Stage::Made;
            shared->done.notify_all();
            // The count of the work ends only once the news is posted, for those who wait on it.
            const std::optional<PendingWork> pending = std::exchange(entry.pending, std::nullopt);
            lock.unlock();
            if (shared->made) {
                MainThread::post([weak = std::weak_ptr(shared), name] {
                    if (const auto alive = weak.lock()) alive->made(name);
                });
            }
        }
    }

    void startThreads() {
        if (!threads_.empty()) return;
        for (int i = 0; i < threadCount_; ++i) {
            threads_.emplace_back([shared = shared_, name = threadName_](const std::stop_token& stop) {
                nameThisThread(name);
                load(shared, stop);
            });
        }
        MainThread::atShutdown([alive = std::weak_ptr(shared_), this] {
            if (alive.lock()) stop();
        });
    }

    void stop() {
        threads_.clear();
        const std::scoped_lock lock(shared_->mutex);
        shared_->entries.clear();
        shared_->queue.clear();
    }

    std::shared_ptr<Shared> shared_;
    const char* threadName_;
    int threadCount_;
    std::vector<std::jthread> threads_;
    std::function<void(const std::string&)> takeWaitsForTests_;
};

}  // namespace engine

/*
 * Runs each metronome's function on a thread of its own, paced by the steady clock or by time that
 * a caller steps. One mutex guards the stepped time and the list of metronomes, and one condition
 * variable carries signals both ways: advancing wakes the threads, and a thread that has caught up
 * wakes the advancing caller.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/MainThread.h"

namespace engine {

struct Metronome::State {
    std::function<void()> beat;
    double nextBeat = 0;  // In stepped time.
    bool stopping = false;
    std::thread thread;
};

namespace {
// Sixty steps of 1/60 s must make a second.
constexpr double kTolerance = 1e-4;

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::int64_t> steppedStart;
    double elapsed = 0;
    std::vector<Metronome::State*> metronomes;
};

Shared& shared() {
    static auto* instance = new Shared;  // Never destroyed: a Metronome may be a static that dies later.
    return *instance;
}

// With the lock held. A beat stays due until its function has returned, since `nextBeat` moves
// only then.
bool isDue(const Metronome::State* metronome) {
    return metronome->nextBeat <= shared().elapsed + kTolerance;
}

void keepTime(Metronome::State& self) {
    nameThisThread("metronome");
    auto nextRealBeat = std::chrono::steady_clock::now();
    std::unique_lock lock(shared().mutex);
    while (true) {
        if (shared().steppedStart) {
            shared().changed.wait(lock, [&] { return self.stopping || isDue(&self); });
        } else {
            // Counted from the previous deadline, so that a slow beat does not shift the later
            // ones.
            nextRealBeat += std::chrono::seconds(1);
            shared().changed.wait_until(lock, nextRealBeat, [&] { return self.stopping; });
        }
        if (self.stopping) return;
        // Unlocked, so that the beat may itself call `Clock::now`, which takes this mutex.
        lock.unlock();
        self.beat();
        lock.lock();
        self.nextBeat += 1;
        if (!isDue(&self)) shared().changed.notify_all();
    }
}
}  // namespace

std::int64_t Clock::now() {
    const std::scoped_lock lock(shared().mutex);
    if (shared().steppedStart) return *shared().steppedStart + static_cast<std::int64_t>(shared().elapsed + kTolerance);
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

void Clock::useSteppedTime(std::int64_t start) {
    const std::scoped_lock lock(shared().mutex);
    shared().steppedStart = start;
    for (Metronome::State* metronome : shared().metronomes) metronome->nextBeat = 1;
    shared().elapsed = 0;
}

// From 0, `advance(2.5)` returns after the beats at 1 and 2, with `nextBeat` at 3. Called from a
// beat it would wait for itself.
void Clock::advance(double seconds) {
    std::unique_lock lock(shared().mutex);
    if (!shared().steppedStart) return;
    shared().elapsed += seconds;
    const auto caughtUp = [] { return std::ranges::none_of(shared().metronomes, isDue); };
    if (caughtUp()) return;
    shared().changed.notify_all();
    shared().changed.wait(lock, caughtUp);
}

Metronome::Metronome(std::function<void()> beat) : state_(std::make_unique<State>()) {
    const std::scoped_lock lock(shared().mutex);
    state_->beat = std::move(beat);
    state_->nextBeat = shared().elapsed + 1;
    shared().metronomes.push_back(state_.get());
    state_->thread = std::thread(keepTime, std::ref(*state_));
}

Metronome::~Metronome() {
    {
        const std::scoped_lock lock(shared().mutex);
        state_->stopping = true;
        std::erase(shared().metronomes, state_.get());
    }
    // Wakes all, since every metronome waits on this one condition. The join then waits for a beat
    // under way.
    shared().changed.notify_all();
    state_->thread.join();
}

}  // namespace engine

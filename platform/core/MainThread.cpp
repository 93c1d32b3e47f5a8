/*
 * Carries tasks from other threads to the main one through a locked list, and counts the
 * background work still under way. post() appends, and runPosted() takes the whole list and runs
 * it; PendingWork objects raise and lower the count on which waitForWork() waits. shutDown()
 * closes the list to new tasks until startUp() opens it again.
 */
#include "platform/core/MainThread.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> shutdownTasks;
    int pendingWork = 0;
    bool shutDown = false;
};

State& state() {
    static auto* instance = new State;  // Never destroyed, so that a late thread finds it closed and not gone.
    return *instance;
}

// Swaps the list for an empty one under the lock. The caller runs or destroys the tasks without
// it, so a task may itself call post().
std::vector<std::function<void()>> take(std::vector<std::function<void()>>& tasks) {
    const std::scoped_lock lock(state().mutex);
    return std::exchange(tasks, {});
}

void countWork(int change) {
    const std::scoped_lock lock(state().mutex);
    state().pendingWork += change;
    state().changed.notify_all();
}
}  // namespace

void MainThread::post(std::function<void()> task) {
    const std::scoped_lock lock(state().mutex);
    if (state().shutDown) return;
    state().posted.push_back(std::move(task));
}

void MainThread::atShutdown(std::function<void()> task) {
    const std::scoped_lock lock(state().mutex);
    state().shutdownTasks.push_back(std::move(task));
}

bool MainThread::runPosted() {
    // What a running task posts lands in the new list and waits for the next call, so a task that
    // posts itself again cannot keep this loop going.
    const std::vector<std::function<void()>> tasks = take(state().posted);
    for (const auto& task : tasks) task();
    return !tasks.empty();
}

bool MainThread::waitForWork(std::chrono::milliseconds limit) {
    std::unique_lock lock(state().mutex);
    return state().changed.wait_for(lock, limit, [] { return state().pendingWork == 0; });
}

bool MainThread::hasPendingWork() {
    const std::scoped_lock lock(state().mutex);
    return state().pendingWork > 0;
}

void MainThread::startUp() {
    const std::scoped_lock lock(state().mutex);
    state().shutDown = false;
}

void MainThread::shutDown() {
    // Posting stays open while the threads are joined, so that their last tasks are destroyed here and not there.
    for (auto tasks = take(state().shutdownTasks); !tasks.empty(); tasks = take(state().shutdownTasks)) {
        // Works from the back and destroys each task right after it has run. The outer loop takes
        // the list again, as a task may have registered another.
        for (; !tasks.empty(); tasks.pop_back()) tasks.back()();
    }
    {
        const std::scoped_lock lock(state().mutex);
        state().shutDown = true;
    }
    // The list dies here, after the lock is released, because destroying a task may end a
    // PendingWork, which takes the same mutex.
    take(state().posted);
}

void MainThread::lockForFork() {
    // Stays locked on return. The thread that forks must call unlockAfterFork, in the parent and
    // in the child, which inherits the mutex locked.
    state().mutex.lock();
}

void MainThread::unlockAfterFork() {
    state().mutex.unlock();
}

PendingWork::PendingWork() {
    countWork(1);
}

// A copy is a mark of its own and adds one, since its destructor will take one off.
PendingWork::PendingWork(const PendingWork&) : PendingWork() {}

PendingWork::~PendingWork() {
    countWork(-1);
}

void nameThisThread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

}  // namespace engine

/*
 * Keeps several game processes in step through counters in one block of shared memory. A device
 * changes its own counters and, where it must, sleeps until a condition on the others holds; the
 * sleepers wait on a single futex word, raised when a change may let them go on. The test's
 * process meanwhile watches for exits and marks each ended device, which excuses it from every
 * condition, so that nobody waits for the dead.
 */
#include "tests/support/Lockstep.h"

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

struct Lockstep::Progress {
    std::atomic<int> rounds = 0;
    std::atomic<int> meetings = 0;
    // Excuses the device from `endRound` only; its meetings still count.
    std::atomic<bool> sitsOut = false;
    std::atomic<bool> gone = false;
};

struct Lockstep::Shared {
    static constexpr int kMostDevices = 8;

    std::atomic<int> changes = 0;  ///< A futex: unlike a lock, it survives a process that is killed.
    std::atomic<int> news = 0;
    Progress progress[kMostDevices];
};

Lockstep::Lockstep(int devices) : devices_(devices) {
    if (devices > Shared::kMostDevices) throw std::runtime_error("too many devices");
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory");
    shared_ = new (memory) Shared;
    progress_ = shared_->progress;
}

Lockstep::~Lockstep() {
    munmap(shared_, sizeof(Shared));
}

bool Lockstep::everyOther(int device, const std::function<bool(const Progress&)>& holds) const {
    return std::all_of(progress_, progress_ + devices_, [&](const Progress& other) {
        return &other == &progress_[device] || other.gone || holds(other);
    });
}

void Lockstep::awaitEveryOther(int device, const std::function<bool(const Progress&)>& holds) const {
    // The word is read before the condition. If another process raises it in between, FUTEX_WAIT
    // finds a value other than `seen` and returns at once, so no wake-up is lost.
    for (int seen = shared_->changes; !everyOther(device, holds); seen = shared_->changes) {
        syscall(SYS_futex, &shared_->changes, FUTEX_WAIT, seen, nullptr);
    }
}

void Lockstep::wakeAll() const {
    ++shared_->changes;
    syscall(SYS_futex, &shared_->changes, FUTEX_WAKE, INT_MAX);
}

void Lockstep::endRound(int device) {
    const int round = ++progress_[device].rounds;
    // At least, not equal: a woken device may find that another has already ended the next round.
    // With two devices at round 4, the first to reach 5 sleeps, and the second finds 5 >= 5 and
    // wakes it.
    const auto hasEnded = [round](const Progress& other) { return other.sitsOut || other.rounds >= round; };
    if (everyOther(device, hasEnded)) return wakeAll();
    awaitEveryOther(device, hasEnded);
}

void Lockstep::announceNews() {
    ++shared_->news;
}

int Lockstep::news() const {
    return shared_->news;
}

void Lockstep::arrive(int device) {
    ++progress_[device].meetings;
    wakeAll();
}

bool Lockstep::haveAllArrived(int device) const {
    return everyOther(device, [&](const Progress& other) { return other.meetings >= progress_[device].meetings; });
}

void Lockstep::sitOut(int device) {
    Progress& own = progress_[device];
    own.sitsOut = true;
    wakeAll();
    awaitEveryOther(device, [&](const Progress& other) { return other.meetings > own.meetings; });
    // In this order, so that the others stop at the end of their round before its number is taken over.
    own.sitsOut = false;
    // A device that stopped at 10 while the others reached 40 goes on from 40; otherwise they
    // would wait at 41 until it had caught up.
    for (int other = 0; other < devices_; ++other) own.rounds = std::max<int>(own.rounds, progress_[other].rounds);
    wakeAll();
}

void Lockstep::supervise(const std::vector<int>& processes, TestServer& server,
                         const std::function<void(int)>& finish) {
    constexpr int kPollsPerClockReset = 50;
    const int startTime = server.time();
    for (int polls = 1, running = devices_; running > 0; ++polls) {
        std::this_thread::sleep_for(20ms);
        if (polls % kPollsPerClockReset == 0) server.setTime(startTime);
        for (int device = 0; device < devices_; ++device) {
            if (progress_[device].gone) continue;
            // WNOWAIT leaves the ended process for `finish` to reap. A `si_pid` that is still zero
            // means that it runs on.
            siginfo_t ending{};
            waitid(P_PID, processes[device], &ending, WEXITED | WNOHANG | WNOWAIT);
            if (ending.si_pid == 0) continue;
            // Only now, when the system has closed its sockets, does time go on for the others.
            announceNews();
            progress_[device].gone = true;
            wakeAll();
            --running;
            // The others are reaped here, so `finish` must throw next: the loop could never see
            // them end.
            if (ending.si_code != CLD_EXITED || ending.si_status != 0) killTheRest(processes);
            finish(processes[device]);
        }
    }
}

void Lockstep::killTheRest(const std::vector<int>& processes) const {
    for (int device = 0; device < devices_; ++device) {
        if (progress_[device].gone) continue;
        kill(processes[device], SIGKILL);
        waitpid(processes[device], nullptr, 0);
    }
}

#include "tests/support/Lockstep.h"

#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

struct Lockstep::Progress {
    std::atomic<int> rounds = 0;
    std::atomic<int> meetings = 0;
    std::atomic<bool> sitsOut = false;
    std::atomic<bool> gone = false;
};

Lockstep::Lockstep(int devices) : devices_(devices) {
    void* memory = mmap(nullptr, devices * sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory");
    progress_ = static_cast<Progress*>(memory);
    std::uninitialized_default_construct_n(progress_, devices);
}

Lockstep::~Lockstep() {
    munmap(progress_, devices_ * sizeof(Progress));
}

bool Lockstep::everyOther(int device, const std::function<bool(const Progress&)>& holds) const {
    return std::all_of(progress_, progress_ + devices_, [&](const Progress& other) {
        return &other == &progress_[device] || other.gone || holds(other);
    });
}

// Polling, because a process that is killed would leave a lock or a barrier broken.
void Lockstep::endRound(int device) {
    const int round = ++progress_[device].rounds;
    while (!everyOther(device, [round](const Progress& other) { return other.sitsOut || other.rounds >= round; })) {
        std::this_thread::sleep_for(200us);
    }
}

void Lockstep::arrive(int device) {
    ++progress_[device].meetings;
}

bool Lockstep::haveAllArrived(int device) const {
    return everyOther(device, [&](const Progress& other) { return other.meetings >= progress_[device].meetings; });
}

void Lockstep::sitOut(int device) {
    Progress& own = progress_[device];
    own.sitsOut = true;
    while (!everyOther(device, [&](const Progress& other) { return other.meetings > own.meetings; })) {
        std::this_thread::sleep_for(2ms);
    }
    // The others stop at the end of their round first, so that none runs ahead while the count is taken over.
    own.sitsOut = false;
    for (int other = 0; other < devices_; ++other) own.rounds = std::max<int>(own.rounds, progress_[other].rounds);
}

void Lockstep::supervise(const std::vector<int>& processes, TestServer& server, const std::function<void(int)>& finish) {
    constexpr int kPollsPerClockReset = 200;
    const int startTime = server.time();
    for (int polls = 1, running = devices_; running > 0; ++polls) {
        std::this_thread::sleep_for(5ms);
        if (polls % kPollsPerClockReset == 0) server.setTime(startTime);
        for (int device = 0; device < devices_; ++device) {
            if (progress_[device].gone) continue;
            siginfo_t ending{};
            waitid(P_PID, processes[device], &ending, WEXITED | WNOHANG | WNOWAIT);
            if (ending.si_pid == 0) continue;
            // Only now, when the system has closed its sockets, does time go on for the others.
            progress_[device].gone = true;
            --running;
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

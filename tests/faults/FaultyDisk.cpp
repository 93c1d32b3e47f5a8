/*
 * Counts the intercepted system calls and makes a chosen one fail, end the process or wait. Each
 * wrapper asks strikes whether its turn has come and, if so, answers through strike; otherwise the
 * result is that of the real call. The state belongs to the whole process, so calls from different
 * threads use up the same count.
 */
#include "tests/faults/FaultyDisk.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <thread>

namespace faultyDisk {
namespace {

std::atomic<bool> armed = false;
std::atomic<int> callsLeft = 0;
Fault armedFault = Fault::FailOnce;
std::atomic<bool> holding = false;
std::atomic<bool> released = false;

bool strikes() {
    if (!armed) return false;
    // The value before the decrement decides. After arm(fault, 2), two calls see 2 and 1 and go
    // well, the third sees 0 and is struck, and later ones see negative values, which only
    // FailForGood strikes.
    const int left = callsLeft--;
    if (left == 0 && armedFault == Fault::Hold) {
        holding = true;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        holding = false;
        return false;
    }
    return left == 0 || (left < 0 && armedFault == Fault::FailForGood);
}

int strike() {
    if (armedFault == Fault::Kill) std::raise(SIGKILL);
    errno = EIO;
    return -1;
}

}  // namespace

void arm(Fault fault, int soundCalls) {
    armedFault = fault;
    callsLeft = soundCalls;
    released = false;
    // Set last, so that a thread that finds it true for the first time also sees the fault and the
    // count.
    armed = true;
}

bool isHolding() {
    return holding;
}

void release() {
    released = true;
}

bool hasStruck() {
    return callsLeft < 0;
}

extern "C" {

int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_close(int file);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);

int __wrap_open(const char* path, int flags, ...) {
    std::va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return strikes() ? strike() : __real_open(path, flags, mode);
}

ssize_t __wrap_write(int file, const void* bytes, size_t count) {
    if (!strikes()) return __real_write(file, bytes, count);
    // The half is rounded down: of 9 bytes, 4 go out before the error or the kill.
    __real_write(file, bytes, count / 2);
    return strike();
}

int __wrap_fsync(int file) {
    return strikes() ? strike() : __real_fsync(file);
}

int __wrap_close(int file) {
    // Linux lets go of the descriptor even when it reports a failure.
    const int result = __real_close(file);
    return strikes() ? strike() : result;
}

int __wrap_rename(const char* from, const char* to) {
    return strikes() ? strike() : __real_rename(from, to);
}

int __wrap_unlink(const char* path) {
    return strikes() ? strike() : __real_unlink(path);
}
}

}  // namespace faultyDisk

#pragma once

/// Spoils a chosen one of the system calls with which this process writes and removes files. The linker sends those
/// calls to FaultyDisk.cpp (see tests/CMakeLists.txt).
namespace faultyDisk {

enum class Fault {
    FailOnce,
    FailForGood,  ///< That call and all that follow, as when the disk is full or gone.
    Kill,         ///< SIGKILL before the call. Under every fault a `write` first gets half of its bytes out.
    Hold,         ///< The call waits until `release`, and then goes well, whole.
};

/// The fault strikes after that many calls that go well.
void arm(Fault fault, int soundCalls);
bool hasStruck();
/// Whether a held call is waiting.
bool isHolding();
void release();

}  // namespace faultyDisk

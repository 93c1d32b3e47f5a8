/*
 * Puts itself between the program and its file calls: the wrappers count those that change files,
 * and look for syncs on the main thread. The count lives in memory shared across forks, so a test
 * can arm a stop with `stopAt`, fork a launch, and have it halt just before a chosen call. The
 * record of syncs is kept per process instead. It is switched on and reported by a pair of launch
 * checks, which register themselves before `main` runs.
 */
#include "tests/journeys/DiskWatch.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/Journey.h"

namespace diskWatch {
namespace {

// The fields are plain ints in memory that several processes change at once, so each access has to
// be atomic.
std::atomic_ref<int> shared(int& field) {
    return std::atomic_ref<int>(field);
}

/// A launch that has come to its chosen call waits there to be killed.
void count() {
    // The count starts at 1, so a `stopAt` of 0 never matches. With `stopAt` at 3, two calls go
    // through, and the third sets `stopped` and hangs before it reaches the disk. The loop is
    // needed because `pause` returns after a handled signal.
    Counts& all = counts();
    const int call = shared(all.calls).fetch_add(1) + 1;
    if (call != shared(all.stopAt).load()) return;
    shared(all.stopped).store(1);
    for (;;) pause();
}

/// The main thread must never wait for the disk: each sync that it asks for is kept with its stack.
constexpr std::size_t kKeptStacks = 8;
std::atomic<bool> watchingSyncs = false;
std::mutex stacksMutex;
std::vector<std::string> stacks;
int syncsOnMainThread = 0;

void noteSync(const char* call) {
    // On Linux, only the main thread has a thread id equal to the process id.
    if (!watchingSyncs || gettid() != getpid()) return;
    std::array<void*, 32> frames{};
    const int depth = backtrace(frames.data(), frames.size());
    std::string stack = std::string(call) + " on the main thread, from:\n";
    char** names = backtrace_symbols(frames.data(), depth);
    // Frame 0 is this function itself. If the names cannot be had, the heading alone is kept.
    for (int frame = 1; frame < depth && names; ++frame) stack += std::string("    ") + names[frame] + "\n";
    std::free(names);
    const std::scoped_lock lock(stacksMutex);
    // Every sync is counted, but only the first stacks are stored: twelve syncs are reported as
    // 12, with eight stacks.
    ++syncsOnMainThread;
    if (stacks.size() < kKeptStacks) stacks.push_back(std::move(stack));
}

const bool registered = [] {
    Journey::launchChecks().push_back({.begin = [] { watchingSyncs = true; },
                                       .end =
                                           [] {
                                               watchingSyncs = false;
                                               const std::scoped_lock lock(stacksMutex);
                                               if (syncsOnMainThread == 0) return;
                                               std::string all;
                                               for (const std::string& stack : stacks) all += stack;
                                               ADD_FAILURE() << syncsOnMainThread << " syncs ran on the main thread; "
                                                             << "the first:\n"
                                                             << all;
                                           }});
    return true;
}();

}  // namespace

Counts& counts() {
    // The mapping starts out zeroed, so no stop is set. It must be made before the fork, since a
    // child that makes the first call itself gets a mapping of its own.
    static auto* mapped =
        static_cast<Counts*>(mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    return *mapped;
}

void stopAt(int call) {
    // `stopAt` is stored last, so that a new target is never compared with the old count.
    shared(counts().stopped).store(0);
    shared(counts().calls).store(0);
    shared(counts().stopAt).store(call);
}

extern "C" {

// With the linker's `--wrap`, a call to `open` goes to `__wrap_open`, and `__real_open` means the
// wrapped function. C linkage keeps these names exact.
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_fdatasync(int file);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_sync_file_range(int file, off64_t offset, off64_t size, unsigned flags);
int __real_syncfs(int file);
void __real_sync();
int __real_msync(void* address, size_t size, int flags);

int __wrap_open(const char* path, int flags, ...) {
    std::va_list rest;
    va_start(rest, flags);
    // A caller passes a mode only when the file may be created, so it is not read otherwise.
    const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    if ((flags & O_ACCMODE) != O_RDONLY) count();
    if ((flags & (O_SYNC | O_DSYNC)) != 0) noteSync("an open for synchronous writes");
    return __real_open(path, flags, mode);
}

ssize_t __wrap_write(int file, const void* bytes, size_t size) {
    count();
    return __real_write(file, bytes, size);
}

int __wrap_fsync(int file) {
    // Noted before counting, because `count` may never return.
    noteSync("fsync");
    count();
    return __real_fsync(file);
}

int __wrap_fdatasync(int file) {
    noteSync("fdatasync");
    count();
    return __real_fdatasync(file);
}

int __wrap_rename(const char* from, const char* to) {
    count();
    return __real_rename(from, to);
}

int __wrap_unlink(const char* path) {
    count();
    return __real_unlink(path);
}

int __wrap_sync_file_range(int file, off64_t offset, off64_t size, unsigned flags) {
    noteSync("sync_file_range");
    return __real_sync_file_range(file, offset, size, flags);
}

int __wrap_syncfs(int file) {
    noteSync("syncfs");
    return __real_syncfs(file);
}

void __wrap_sync() {
    noteSync("sync");
    __real_sync();
}

int __wrap_msync(void* address, size_t size, int flags) {
    // An asynchronous `msync` does not wait for the disk, so it is not noted.
    if ((flags & MS_SYNC) != 0) noteSync("msync");
    return __real_msync(address, size, flags);
}
}

}  // namespace diskWatch

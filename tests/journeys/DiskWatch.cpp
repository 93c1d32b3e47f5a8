#include "tests/journeys/DiskWatch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>

namespace diskWatch {
namespace {

std::atomic_ref<int> shared(int& field) {
    return std::atomic_ref<int>(field);
}

/// A launch that has come to its chosen call waits there to be killed.
void count() {
    Counts& all = counts();
    const int call = shared(all.calls).fetch_add(1) + 1;
    if (call != shared(all.stopAt).load()) return;
    shared(all.stopped).store(1);
    for (;;) pause();
}

}  // namespace

Counts& counts() {
    static auto* mapped =
        static_cast<Counts*>(mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    return *mapped;
}

void stopAt(int call) {
    shared(counts().stopped).store(0);
    shared(counts().calls).store(0);
    shared(counts().stopAt).store(call);
}

extern "C" {

int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_fdatasync(int file);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);

int __wrap_open(const char* path, int flags, ...) {
    std::va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    if ((flags & O_ACCMODE) != O_RDONLY) count();
    return __real_open(path, flags, mode);
}

ssize_t __wrap_write(int file, const void* bytes, size_t size) {
    count();
    return __real_write(file, bytes, size);
}

int __wrap_fsync(int file) {
    count();
    return __real_fsync(file);
}

int __wrap_fdatasync(int file) {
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
}

}  // namespace diskWatch

#include "tools/bench/BusyDisk.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <stop_token>
#include <thread>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace bench {
namespace {

constexpr std::size_t kStream = 256u << 20;
constexpr std::size_t kChunk = 4u << 20;
/// Unlike /tmp on many systems, this is never kept in memory, where a sync would cost nothing.
constexpr const char* kOnDisk = "/var/tmp";

/// Writes a file of kStream bytes, syncs it, and begins again, until it is stopped; then the file goes.
class DiskStreamer final {
public:
    /// The file lies in that directory, whose file system must be the one that holds the game's data.
    explicit DiskStreamer(const std::filesystem::path& directory)
        : path_(directory / ("varnoth-bench-stream-" + std::to_string(getpid()))), chunk_(kChunk) {
        std::mt19937 random(1);
        for (char& byte : chunk_) byte = static_cast<char>(random());
        thread_ = std::jthread([this](const std::stop_token& stop) { stream(stop); });
    }
    DiskStreamer(const DiskStreamer&) = delete;
    DiskStreamer& operator=(const DiskStreamer&) = delete;
    ~DiskStreamer() {
        thread_.request_stop();
        thread_.join();
        std::filesystem::remove(path_);
    }

private:
    void stream(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (file < 0) return;
            for (std::size_t written = 0; written < kStream && !stop.stop_requested(); written += kChunk) {
                if (::write(file, chunk_.data(), chunk_.size()) != std::ssize(chunk_)) break;
                streamed_ += kChunk;
            }
            if (::fsync(file) == 0) ++syncs_;
            ::close(file);
        }
    }

public:
    /// What has reached the disk so far.
    std::size_t streamedMegabytes() const { return streamed_ >> 20; }
    int syncs() const { return syncs_; }

private:
    std::filesystem::path path_;
    std::vector<char> chunk_;
    std::atomic<std::size_t> streamed_ = 0;
    std::atomic<int> syncs_ = 0;
    std::jthread thread_;
};

}  // namespace

BusyTour takeTourBesideBusyDisk() {
    struct statfs disk {};
    if (::statfs(kOnDisk, &disk) != 0 || disk.f_type == TMPFS_MAGIC || disk.f_type == RAMFS_MAGIC) {
        throw std::runtime_error(std::string(kOnDisk) + " is not on a disk, which the busy tour must keep busy");
    }
    // The stream goes beside the game's data, and so to the same file system.
    const TempDirectory scratch(kOnDisk);
    const DiskStreamer streamer(scratch.path());
    BusyTour busy{.tour = takeTour(scratch.path())};
    busy.streamedMegabytes = static_cast<double>(streamer.streamedMegabytes());
    busy.syncs = streamer.syncs();
    if (busy.syncs == 0) throw std::runtime_error("the disk was not kept busy");
    return busy;
}

}  // namespace bench

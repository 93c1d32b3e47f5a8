// The writer that takes every save off the main thread: its order, what a read sees meanwhile, its results, and the
// end of the process.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "tests/support/TempDirectory.h"

using engine::Files;
using engine::MainThread;
using Step = Files::Chain::Step;
namespace fs = std::filesystem;

namespace {

/// A save that holds the writer until it is opened: its aside file is a pipe that nobody reads yet. It then fails.
class Gate final {
public:
    explicit Gate(const fs::path& path) : aside_(path.string() + ".part") {
        EXPECT_EQ(mkfifo(aside_.c_str(), S_IRUSR | S_IWUSR), 0);
        Files::write(path, "gate");
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() { open(); }

    void open() {
        if (std::exchange(opened_, true)) return;
        const int reader = ::open(aside_.c_str(), O_RDONLY);
        for (char byte = 0; ::read(reader, &byte, 1) > 0;) {
        }
        ::close(reader);
    }

private:
    std::string aside_;
    bool opened_ = false;
};

/// Gives up after a minute, and the check that follows fails.
template <class Condition>
void waitUntil(Condition holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!holds() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

/// What the disk holds, past the writer's queue.
std::optional<std::string> onDisk(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

class Saves : public testing::Test {
protected:
    void SetUp() override {
        MainThread::startUp();
        Files::setRoots(root / "package", root / "data");
        Files::setSearchPaths({Files::getWritablePath()});
    }
    void TearDown() override { Files::waitForSaves(); }

    /// A save's result, in the order in which they are heard.
    Files::Saved hear(const std::string& name) {
        return [this, name](bool succeeded) { heard += name + (succeeded ? "+ " : "- "); };
    }

    /// Until the writer is idle and its results are heard.
    void settle() {
        Files::waitForSaves();
        MainThread::runPosted();
    }

    fs::path data(const std::string& name) const { return root / "data" / name; }

    TempDirectory root;
    std::string heard;
};

}  // namespace

TEST_F(Saves, AreMadeInOrderAndANewerWriteTakesOnlyTheLastPlace) {
    Gate gate(data("gate"));
    Files::write(data("a"), "1", hear("a1"));
    Gate between(data("between"));
    Files::write(data("b"), "1", hear("b1"));
    // An older write of a that waits with another file's save after it must not be overtaken.
    Files::write(data("a"), "2", hear("a2"));
    Files::write(data("c"), "1", hear("c1"));
    Files::write(data("c"), "2", hear("c2"));
    Files::write(data("c"), "3", hear("c3"));
    EXPECT_EQ(onDisk(data("a")), std::nullopt);

    gate.open();
    // The writer now waits at the second gate: the first write of a is on the disk, and nothing after it.
    waitUntil([&] { return onDisk(data("a")) == "1"; });
    EXPECT_EQ(onDisk(data("a")), "1");
    EXPECT_EQ(onDisk(data("b")), std::nullopt);
    EXPECT_EQ(Files::read(data("a")), "2") << "a read finds the newest save";
    between.open();
    settle();
    EXPECT_EQ(heard, "a1+ b1+ a2+ c1+ c2+ c3+ ");
    EXPECT_EQ(onDisk(data("a")), "2");
    EXPECT_EQ(onDisk(data("b")), "1");
    EXPECT_EQ(onDisk(data("c")), "3");
}

TEST_F(Saves, AWriteThatHasBegunIsNotTakenOver) {
    // The write of a waits in its own open; the next one must be made after it, and not change it midway.
    const fs::path aside = data("a.part");
    ASSERT_EQ(mkfifo(aside.c_str(), S_IRUSR | S_IWUSR), 0);
    Files::write(data("a"), "1", hear("a1"));
    const int reader = ::open(aside.c_str(), O_RDONLY | O_NONBLOCK);
    // Its first byte comes once the writer has begun.
    waitUntil([&] {
        char byte = 0;
        return ::read(reader, &byte, 1) > 0;
    });
    Files::write(data("a"), "2", hear("a2"));
    ::close(reader);
    settle();
    // A pipe takes no sync, so the first fails, and the second is made apart from it.
    EXPECT_EQ(heard, "a1- a2+ ");
    EXPECT_EQ(onDisk(data("a")), "2");
}

TEST_F(Saves, AReadFindsTheNewestSaveBeforeItIsOnTheDisk) {
    ASSERT_TRUE(fs::create_directories(data("folder")));
    std::ofstream(data("old")) << "old";
    std::ofstream(data("changed")) << "before";
    std::ofstream(data("folder/inside")) << "inside";
    Gate gate(data("gate"));

    Files::write(data("new"), "new");
    Files::write(data("changed"), "after");
    Files::writePropertyList(data("list"), {{"k", 3}});
    Files::remove(data("old"));
    Files::removeDirectory(data("folder/"));
    Files::createDirectory(data("made"));
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {{"new", "new"}, {"changed", "after"}, {"old", std::nullopt}, {"folder/inside", std::nullopt}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Files::read(data(name)), bytes);
        EXPECT_EQ(Files::read(name), bytes) << "by the search paths";
        EXPECT_EQ(Files::exists(name), bytes.has_value());
        // Whatever opened a path now would find older bytes, or none.
        EXPECT_EQ(Files::fullPath(name), "") << "a path before its bytes are on the disk";
    }
    EXPECT_EQ(Files::readPropertyList(data("list")), (engine::ValueMap{{"k", 3}}));
    EXPECT_TRUE(Files::isDirectory(data("made")));
    EXPECT_FALSE(Files::isDirectory(data("folder")));
    EXPECT_EQ(onDisk(data("old")), "old") << "nothing is made while the writer waits";

    gate.open();
    settle();
    EXPECT_EQ(onDisk(data("new")), "new");
    EXPECT_EQ(onDisk(data("old")), std::nullopt);
    EXPECT_FALSE(fs::exists(data("folder")));
    EXPECT_TRUE(fs::is_directory(data("made")));
    EXPECT_EQ(Files::read(data("new")), "new");
    EXPECT_EQ(onDisk(Files::fullPath("changed")), "after");
}

TEST_F(Saves, ARecordOnceReadOrSavedIsReadAgainWithoutTheDisk) {
    // Nothing but the game changes these files: one changed here behind its back shows whether a read went to the disk.
    const auto change = [&](const std::string& name, const std::string& bytes) { std::ofstream(data(name)) << bytes; };
    const std::string large((std::size_t{64} << 10) + 1, 'x');
    ASSERT_TRUE(fs::create_directories(data("folder")));
    change("record", "1");
    change("folder/download", "1");
    change("large", large);
    EXPECT_EQ(Files::read(data("record")), "1");
    EXPECT_EQ(Files::read(data("folder/download")), "1");
    EXPECT_EQ(Files::read(data("large")), large);
    for (const char* name : {"record", "folder/download", "large"}) change(name, "2");
    EXPECT_EQ(Files::read(data("record")), "1");
    EXPECT_EQ(Files::read("record"), "1") << "by the search paths";
    EXPECT_EQ(Files::read(data("folder/download")), "2") << "a download lies in a folder, and is read from the disk";
    EXPECT_EQ(Files::read(data("large")), "2") << "a large file is not kept";

    Files::write(data("record"), "3");
    settle();
    change("record", "4");
    EXPECT_EQ(Files::read(data("record")), "3") << "what is saved is kept";
    Files::remove(data("record"));
    settle();
    change("record", "5");
    EXPECT_EQ(Files::read(data("record")), "5") << "a removal forgets";
    { const Gate failing(data("record")); }
    settle();
    change("record", "behind");
    EXPECT_EQ(Files::read(data("record")), "behind") << "a failed save forgets";
    change("record", "6");
    Files::setRoots(root / "package", root / "data");
    EXPECT_EQ(Files::read(data("record")), "6") << "new roots forget everything";
}

TEST_F(Saves, AnAdditionWaitsItsTurnAndAFullFileIsKeptAside) {
    std::ofstream(data("log")) << "a\n";
    std::ofstream(data("full")) << "1234";
    {
        Gate gate(data("gate"));
        Files::append(data("log"), "b\n", 100);
        Files::append(data("log"), "c\n", 100);
        Files::append(data("full"), "x", 4);
        Files::append(data("full"), "y", 4);
        Files::append(data("new"), "n", 4);
        EXPECT_EQ(Files::read(data("log")), "a\nb\nc\n");
        EXPECT_EQ(Files::read(data("full")), "xy");
        EXPECT_EQ(Files::read(data("new")), "n");
        EXPECT_EQ(onDisk(data("log")), "a\n") << "nothing is added while the writer waits";
    }
    settle();
    EXPECT_EQ(onDisk(data("log")), "a\nb\nc\n");
    EXPECT_EQ(onDisk(data("full")), "xy");
    EXPECT_EQ(onDisk(data("full.1")), "1234");
    EXPECT_EQ(onDisk(data("new")), "n");
    EXPECT_EQ(Files::read(data("full")), "xy");
}

TEST_F(Saves, AFailureIsHeardAndAChainGoesOnAsItAsks) {
    ASSERT_TRUE(fs::create_directories(data("blocked.part")));
    std::ofstream(data("kept")) << "kept";
    Files::Chain failing;
    Files::write(data("blocked"), "x", hear("blocked"), &failing);
    Files::write(data("after"), "x", hear("after"), &failing.then(Step::IfSucceeded));
    Files::remove(data("kept"), hear("fallback"), &failing.then(Step::IfFailed));
    Files::Chain going;
    Files::write(data("first"), "x", hear("first"), &going);
    Files::write(data("second"), "x", hear("second"), &going.then(Step::IfSucceeded));
    Files::remove(data("missing"), hear("missing"), &going.then(Step::IfFailed));
    Files::remove(data("absent"), hear("absent"));
    settle();
    EXPECT_EQ(heard, "blocked- after- fallback+ first+ second+ missing+ absent+ ");
    EXPECT_FALSE(fs::exists(data("after")));
    EXPECT_FALSE(fs::exists(data("kept")));
    EXPECT_TRUE(fs::exists(data("second")));
}

TEST_F(Saves, ReachTheDiskBeforeTheProcessEnds) {
    // In turn: the platform's shutdown and the end through exit. The gate opens first in each.
    for (const bool shutDown : {true, false}) {
        SCOPED_TRACE(shutDown ? "shutdown" : "exit");
        const std::string name = shutDown ? "shutdown" : "exit";
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            static Gate* gate = new Gate(data("gate-" + name));
            for (int file = 0; file < 20; ++file) Files::write(data(name + std::to_string(file)), "saved");
            Files::write(data(name + "-told"), "x", [](bool) { _exit(3); });
            if (shutDown) {
                MainThread::atShutdown([] { gate->open(); });
                MainThread::shutDown();
                MainThread::runPosted();
                const bool writerLeft = fs::exists("/proc/self/task") && [] {
                    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
                        if (onDisk(task.path() / "comm") == "files\n") return true;
                    }
                    return false;
                }();
                _exit(writerLeft ? 4 : 0);
            }
            std::atexit([] { gate->open(); });
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "3: a result ran after the shutdown; 4: the writer's thread is left";
        for (int file = 0; file < 20; ++file) EXPECT_EQ(onDisk(data(name + std::to_string(file))), "saved") << file;
    }
}

TEST_F(Saves, AResultFindsItsFileByItsPath) {
    int empty = 0;
    for (int round = 0; round < 2000; ++round) {
        bool ran = false;
        Files::write(data("probe"), std::to_string(round), [&](bool) {
            ran = true;
            if (Files::fullPath("probe").empty()) ++empty;
        });
        while (!ran) MainThread::runPosted();
    }
    EXPECT_EQ(empty, 0) << "results that found no path for the file that they saved";
}

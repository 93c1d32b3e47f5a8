/*
 * Checks how a Preloader shares work between its loader threads and the main thread. A take makes
 * a name that no loader has begun, waits for one that is being made, and finds nothing for one
 * that was not asked for, while takeMade hands over only what is finished. Maker stops a loader
 * halfway by means of latches, so that the order of events does not hang on timing.
 */
#include "platform/core/Preloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

/// Makes a name into itself, noting who made it and how often. "slow" holds its loader until it is let go.
class Maker {
public:
    std::string make(const std::string& name) {
        {
            // Held only for the notes: a loader that kept it while it waited on the latch would
            // lock the main thread out of count().
            const std::scoped_lock lock(mutex_);
            ++counts_[name];
            if (std::this_thread::get_id() == mainThread_) madeHere_.push_back(name);
        }
        // The main thread passes through, since it is the one that has to release the latch.
        if (name == "slow" && std::this_thread::get_id() != mainThread_) {
            begun.count_down();
            release.wait();
        }
        return name + "!";
    }
    int count(const std::string& name) {
        const std::scoped_lock lock(mutex_);
        return counts_[name];
    }
    std::vector<std::string> madeHere() {
        const std::scoped_lock lock(mutex_);
        return madeHere_;
    }

    // A latch cannot be set again, so a Maker can hold a loader only once.
    std::latch begun{1};
    std::latch release{1};

private:
    // Taken where the Maker is built, which must be the test's own thread.
    const std::thread::id mainThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::vector<std::string> madeHere_;
};

TEST(Preloading, ANameTakenBeforeItsLoaderBeginsIsMadeOnceAndThere) {
    Maker maker;
    std::vector<std::string> announced;
    // Declared after the Maker, so that it is destroyed first, while what its functions refer to
    // still exists.
    Preloader<std::string> loader(
        "test-load", 1, [&](const std::string& name) { return maker.make(name); },
        [&](const std::string& name) { announced.push_back(name); });
    for (const char* name : {"slow", "queued", "last"}) loader.request(name);
    // A second request for a waiting name must not have it made twice.
    loader.request("queued");
    maker.begun.wait();

    EXPECT_EQ(loader.take("queued"), "queued!");
    EXPECT_FALSE(loader.take("queued")) << "taken already";
    EXPECT_FALSE(loader.takeMade("slow")) << "still being made";
    maker.release.count_down();
    // The one loader goes in order, so the queued name has been passed by once the last is made.
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    MainThread::runPosted();

    EXPECT_EQ(maker.count("queued"), 1);
    EXPECT_EQ(maker.madeHere(), std::vector<std::string>{"queued"});
    // The queued name is left out, as it was made by the take and not by the loader.
    EXPECT_EQ(announced, (std::vector<std::string>{"slow", "last"}));
    EXPECT_EQ(loader.takeMade("last"), "last!");
    EXPECT_EQ(loader.take("slow"), "slow!");
    EXPECT_FALSE(loader.take("never asked for"));
}

TEST(Preloading, ANameTakenWhileALoaderMakesItIsWaitedForAndNotMadeAgain) {
    Maker maker;
    Preloader<std::string> loader("test-load", 2, [&](const std::string& name) { return maker.make(name); });
    // The loader is let go only once the main thread waits for it, so that it cannot finish before.
    bool waited = false;
    loader.onTakeWaitsForTests([&](const std::string&) {
        waited = true;
        maker.release.count_down();
    });
    loader.request("slow");
    maker.begun.wait();

    EXPECT_EQ(loader.take("slow"), "slow!");
    EXPECT_TRUE(waited);
    if (!waited) maker.release.count_down();
    EXPECT_EQ(maker.count("slow"), 1);
    EXPECT_TRUE(maker.madeHere().empty());
}

TEST(Preloading, ClearedWorkIsThrownAway) {
    Maker maker;
    Preloader<std::string> loader("test-load", 1, [&](const std::string& name) { return maker.make(name); });
    loader.request("slow");
    loader.request("queued");
    maker.begun.wait();
    loader.clear();
    // Forgotten at once, although the loader is still held inside "slow"; a take then neither
    // waits for it nor makes it anew.
    EXPECT_FALSE(loader.isRequested("slow"));
    EXPECT_FALSE(loader.isRequested("queued"));
    EXPECT_FALSE(loader.take("slow"));

    // The loader finishes what it was making after the clear, and the work ends with it.
    maker.release.count_down();
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    EXPECT_FALSE(loader.isRequested("slow"));
    EXPECT_FALSE(loader.takeMade("slow"));
    EXPECT_FALSE(loader.take("slow"));
    EXPECT_EQ(maker.count("slow"), 1);
    EXPECT_EQ(maker.count("queued"), 0);
}

TEST(Preloading, ClearedWorkAskedForAgainIsKept) {
    Maker maker;
    Preloader<std::string> loader("test-load", 1, [&](const std::string& name) { return maker.make(name); });
    loader.request("slow");
    maker.begun.wait();
    loader.clear();
    // The loader is still busy with the first request, and its result now serves the second, so
    // the count stays at one.
    loader.request("slow");
    EXPECT_TRUE(loader.isRequested("slow"));

    maker.release.count_down();
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    EXPECT_EQ(loader.takeMade("slow"), "slow!");
    EXPECT_EQ(maker.count("slow"), 1);
}

}  // namespace
}  // namespace engine

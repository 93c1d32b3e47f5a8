/*
 * Plays music and effects through the static Audio functions on SDL's dummy driver, and compares
 * what the player reports with what the mixer does and how often files are read or decoded. Music
 * is read off the main thread and starts only when a test runs the posted work, which stands for
 * the next frame. Audio outlives a test, so the fixture shuts it down, and it counts warnings so
 * that silence and reported failure can be told apart.
 */
#include "platform/audio/Audio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <semaphore>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Paths.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

constexpr const char* kMusic = "007a/BG1.ogg";
constexpr const char* kLongEffect = "007a/SE23.ogg";

class AudioPlaying : public testing::Test {
protected:
    AudioPlaying() {
        // Set before the first call to Audio, so that SDL needs no sound hardware once the device
        // is opened. A test may put another driver here; this line undoes that for the next one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Files::setRoots(common::buildDirectory() / "resources", folder.path());
        log::setObserver([this](log::Level level, const std::string&) { warnings += level >= log::Level::Warning; });
    }
    ~AudioPlaying() override {
        // The hooks may hold references to locals of a test body, which are gone by now, so they
        // are cleared before the shutdown could call them. The log observer goes last, while the
        // count that it writes to still exists.
        Audio::beforeCloseForTests(nullptr);
        Audio::whenWaitingForCloseForTests(nullptr);
        Audio::shutDown();
        log::setObserver(nullptr);
    }

    /// Lets the loaders finish, and runs what they posted, as the next frame would.
    static void arrive() {
        // A failed assertion returns from this function only; the test that called it goes on.
        ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
        MainThread::runPosted();
    }

    TempDirectory folder;
    int warnings = 0;
};

TEST_F(AudioPlaying, EffectsOverlapAndOutlastAPauseOfTheMusic) {
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    Audio::playEffect(kLongEffect);
    Audio::pauseMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    // The same file played twice counts as two effects, and the pause reaches neither.
    EXPECT_EQ(Audio::countPlayingEffects(), 2);

    Audio::resumeMusic();
    Audio::stopAllEffects();
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::countPlayingEffects(), 0);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, StartsAgainAfterAShutDown) {
    Audio::playMusic(kMusic);
    for (int i = 0; i < 100; ++i) Audio::playEffect(kLongEffect);
    Audio::shutDown();
    EXPECT_FALSE(Audio::isMusicPlaying());
    Audio::playEffect(kLongEffect);
    EXPECT_EQ(Audio::countPlayingEffects(), 1);
}

TEST_F(AudioPlaying, PlaysAtOnceAfterAShutDownWhileTheDeviceIsStillClosing) {
    // The close is held until the next open waits for it: a close that ran on after that open would stop what it plays.
    std::binary_semaphore closeMayGo{0};
    bool openWaited = false;
    Audio::beforeCloseForTests([&] { closeMayGo.acquire(); });
    // Called when an open finds the old device still closing. It lets the held close go on,
    // without which the two would wait for each other forever.
    Audio::whenWaitingForCloseForTests([&] {
        openWaited = true;
        closeMayGo.release();
    });
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    Audio::shutDown();
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    // Had the open not waited, nothing would have released the close, and it would stay held. The
    // check of openWaited then reports the failure.
    if (!openWaited) closeMayGo.release();
    arrive();

    EXPECT_TRUE(openWaited);
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_TRUE(Audio::mixerPlaysMusicForTests());
    EXPECT_EQ(Audio::countPlayingEffects(), 1);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, APreparedEffectIsDecodedOnceWhetherItIsReadyOrNot) {
    constexpr const char* kShortEffect = "007a/SE3.ogg";
    const std::string missing = folder / "missing.ogg";
    // The counts run on from test to test, so only their growth is compared.
    const int before = Audio::countDecodesForTests(kLongEffect) + Audio::countDecodesForTests(kShortEffect);
    const int beforeHere = Audio::countDecodesForTests(kLongEffect, true);
    Audio::prepareEffects({missing, kLongEffect, kShortEffect});
    // Played in the same frame: queued, being decoded or ready, it is decoded only once.
    Audio::playEffect(kShortEffect);
    Audio::playEffect(missing);
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    MainThread::runPosted();
    Audio::playEffect(kLongEffect);
    Audio::playEffect(kShortEffect);

    // The short effect twice and the long one once; the missing file adds nothing.
    EXPECT_EQ(Audio::countPlayingEffects(), 3);
    EXPECT_EQ(Audio::countDecodesForTests(kLongEffect) + Audio::countDecodesForTests(kShortEffect), before + 2);
    EXPECT_EQ(Audio::countDecodesForTests(kLongEffect, true), beforeHere) << "decoded by a loader, not in a frame";
    EXPECT_EQ(warnings, 1) << "the missing file is tried once, by whoever comes first";
}

TEST_F(AudioPlaying, EffectsPreparedBeforeAShutDownAreThrownAwayAndDecodedForTheNextDevice) {
    Audio::prepareEffects({kLongEffect});
    Audio::shutDown();
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    MainThread::runPosted();
    // Taken once the loader's work has settled, so that a decode done for the old device is not
    // mistaken for one done for the new.
    const int before = Audio::countDecodesForTests(kLongEffect);
    Audio::playEffect(kLongEffect);
    EXPECT_EQ(Audio::countDecodesForTests(kLongEffect), before + 1);
    EXPECT_EQ(Audio::countPlayingEffects(), 1);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, AMissingOrDamagedFileIsSilentUntilItArrives) {
    const std::string file = folder / "SE1.ogg";
    Audio::playEffect(file);
    Files::write(file, "OggS, but no further");
    Files::waitForSaves();
    Audio::playEffect(file);
    Audio::playMusic(file);
    arrive();
    // One each for the absent effect, the damaged effect and the damaged music.
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(Audio::countPlayingEffects(), 0);
    EXPECT_FALSE(Audio::mixerPlaysMusicForTests());

    Files::write(file, Files::read(kLongEffect).value());
    Files::waitForSaves();
    // The earlier failures must not be remembered: the same name plays as soon as its file is
    // whole.
    Audio::playEffect(file);
    EXPECT_EQ(Audio::countPlayingEffects(), 1);
}

TEST_F(AudioPlaying, MusicIsReadOnceOffTheMainThreadAndStartsInTheFrameAfter) {
    const int before = Audio::countMusicReadsForTests(kMusic);
    Audio::playMusic(kMusic);
    // This answers what was asked for, so it is true at once, while the mixer has nothing to play
    // yet.
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::getMusicFile(), kMusic);
    // Read, but not yet taken by a frame.
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    EXPECT_FALSE(Audio::mixerPlaysMusicForTests()) << "started only once its bytes have arrived";
    Audio::playMusic(kMusic);

    MainThread::runPosted();
    EXPECT_TRUE(Audio::mixerPlaysMusicForTests());
    EXPECT_EQ(Audio::countMusicReadsForTests(kMusic), before + 1) << "asked for again while it was read";
    EXPECT_EQ(Audio::countMusicReadsForTests(kMusic, true), 0);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, MusicStoppedOrReplacedWhileItIsReadNeverStarts) {
    const std::string missing = folder / "BG0.ogg";
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"stopped", [] { Audio::stopMusic(); }},
        {"replaced", [&] { Audio::playMusic(missing); }},
        {"shut down",
         [] {
             Audio::shutDown();
             // The effect opens the device again, so music left over from before the shutdown
             // would have something to play on.
             Audio::playEffect(kLongEffect);
         }},
    };
    for (const auto& [what, interrupt] : cases) {
        Audio::playMusic(kMusic);
        interrupt();
        arrive();
        EXPECT_FALSE(Audio::mixerPlaysMusicForTests()) << what;
        // A replaced piece still leaves music asked for, though its file is missing; the other two
        // cases leave none. The string view makes this compare the text and not the pointers.
        EXPECT_EQ(Audio::isMusicPlaying(), what == std::string_view("replaced")) << what;
        Audio::shutDown();
    }
    EXPECT_EQ(warnings, 1) << "missing sound " << missing;
}

TEST_F(AudioPlaying, MusicPausedWhileItIsReadStartsPaused) {
    Audio::playMusic(kMusic);
    Audio::pauseMusic();
    arrive();
    EXPECT_FALSE(Audio::isMusicPlaying());
    EXPECT_FALSE(Audio::mixerPlaysMusicForTests());
    Audio::resumeMusic();
    EXPECT_TRUE(Audio::mixerPlaysMusicForTests());

    // Stopped while it waits for the resume, it never starts, and leaves the next piece unpaused.
    Audio::pauseMusic();
    Audio::stopMusic();
    Audio::playMusic(kMusic);
    Audio::pauseMusic();
    arrive();
    Audio::stopMusic();
    EXPECT_FALSE(Audio::mixerPlaysMusicForTests());
    // Played without a resume: the pause belonged to the piece that was stopped.
    Audio::playMusic(kMusic);
    arrive();
    EXPECT_TRUE(Audio::mixerPlaysMusicForTests());
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, MusicPlaysADownloadWhoseSaveIsStillQueued) {
    // The writer is held by a save whose aside file is a pipe, until that is read.
    const std::string gate = folder / "gate.part";
    // Opening a pipe for writing blocks until somebody opens it for reading, so the save of "gate"
    // stands still and that of BG2.ogg stays queued behind it. The music must then come from the
    // bytes that wait to be saved.
    ASSERT_EQ(mkfifo(gate.c_str(), S_IRUSR | S_IWUSR), 0);
    Files::write(folder / "gate", "gate");
    const std::string file = folder / "BG2.ogg";
    Files::write(file, Files::read(kMusic).value());
    Audio::playMusic(file);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Audio::mixerPlaysMusicForTests() && std::chrono::steady_clock::now() < deadline) MainThread::runPosted();

    EXPECT_TRUE(Audio::mixerPlaysMusicForTests());
    EXPECT_EQ(warnings, 0);
    // Opening the reading end lets the writer go on, and reading to the end takes in all that it
    // writes.
    const int reader = open(gate.c_str(), O_RDONLY);
    for (char byte = 0; read(reader, &byte, 1) > 0;) {
    }
    close(reader);
    Files::waitForSaves();
}

TEST_F(AudioPlaying, GoesOnWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    Audio::setMusicVolume(0.5F);
    EXPECT_TRUE(Audio::isMusicPlaying());
    // Music is remembered as asked for, while an effect without a device is dropped; neither
    // counts as a warning.
    EXPECT_EQ(Audio::countPlayingEffects(), 0);
    EXPECT_EQ(warnings, 0);
}

}  // namespace
}  // namespace engine

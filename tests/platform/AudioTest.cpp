#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <semaphore>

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
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Files::setRoots(common::buildDirectory() / "resources", folder.path());
        log::setObserver([this](log::Level level, const std::string&) { warnings += level >= log::Level::Warning; });
    }
    ~AudioPlaying() override {
        Audio::beforeCloseForTests(nullptr);
        Audio::whenWaitingForCloseForTests(nullptr);
        Audio::shutDown();
        log::setObserver(nullptr);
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
    Audio::whenWaitingForCloseForTests([&] {
        openWaited = true;
        closeMayGo.release();
    });
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    Audio::shutDown();
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    if (!openWaited) closeMayGo.release();
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));

    EXPECT_TRUE(openWaited);
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_TRUE(Audio::mixerPlaysMusicForTests());
    EXPECT_EQ(Audio::countPlayingEffects(), 1);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, APreparedEffectIsDecodedOnceWhetherItIsReadyOrNot) {
    constexpr const char* kShortEffect = "007a/SE3.ogg";
    const std::string missing = folder / "missing.ogg";
    const int before = Audio::countDecodesForTests(kLongEffect) + Audio::countDecodesForTests(kShortEffect);
    Audio::prepareEffects({missing, kLongEffect, kShortEffect});
    // Played in the same frame: queued, being decoded or ready, it is decoded only once.
    Audio::playEffect(kShortEffect);
    Audio::playEffect(missing);
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    MainThread::runPosted();
    Audio::playEffect(kLongEffect);
    Audio::playEffect(kShortEffect);

    EXPECT_EQ(Audio::countPlayingEffects(), 3);
    EXPECT_EQ(Audio::countDecodesForTests(kLongEffect) + Audio::countDecodesForTests(kShortEffect), before + 2);
    EXPECT_EQ(Audio::countDecodesForTests(kLongEffect, true), 0) << "decoded by a loader, not in a frame";
    EXPECT_EQ(warnings, 1) << "the missing file is tried once, by whoever comes first";
}

TEST_F(AudioPlaying, EffectsPreparedBeforeAShutDownAreThrownAwayAndDecodedForTheNextDevice) {
    Audio::prepareEffects({kLongEffect});
    Audio::shutDown();
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    MainThread::runPosted();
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
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(Audio::countPlayingEffects(), 0);

    Files::write(file, Files::read(kLongEffect).value());
    Files::waitForSaves();
    Audio::playEffect(file);
    EXPECT_EQ(Audio::countPlayingEffects(), 1);
}

TEST_F(AudioPlaying, GoesOnWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio::playMusic(kMusic);
    Audio::playEffect(kLongEffect);
    Audio::setMusicVolume(0.5F);
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::countPlayingEffects(), 0);
    EXPECT_EQ(warnings, 0);
}

}  // namespace
}  // namespace engine

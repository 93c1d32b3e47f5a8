#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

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
    for (int round = 0; round < 3; ++round) {
        Audio::playMusic(kMusic);
        Audio::playEffect(kLongEffect);
        Audio::shutDown();
        Audio::playMusic(kMusic);
        Audio::playEffect(kLongEffect);
        // A close that ran on after the new open would stop them.
        ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
        EXPECT_TRUE(Audio::isMusicPlaying()) << round;
        EXPECT_EQ(Audio::countPlayingEffects(), 1) << round;
    }
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioPlaying, PreparedEffectsLoadOneAFrame) {
    Audio::prepareEffects({folder / "missing1.ogg", folder / "missing2.ogg", kLongEffect});
    EXPECT_EQ(warnings, 0);
    MainThread::runPosted();
    EXPECT_EQ(warnings, 1);
    Audio::playEffect(folder / "missing2.ogg");
    MainThread::runPosted();
    EXPECT_EQ(warnings, 3) << "one missed before its turn is tried then, and again in its turn";
    MainThread::runPosted();
    MainThread::runPosted();
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(Audio::countPlayingEffects(), 0);
}

TEST_F(AudioPlaying, AMissingOrDamagedFileIsSilentUntilItArrives) {
    const std::string file = folder / "SE1.ogg";
    Audio::playEffect(file);
    Files::write(file, "OggS, but no further");
    Audio::playEffect(file);
    Audio::playMusic(file);
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(Audio::countPlayingEffects(), 0);

    Files::write(file, Files::read(kLongEffect).value());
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

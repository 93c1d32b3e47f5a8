#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include "common/Paths.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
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

#include "Classes/model/ZqSound.h"

#include <fmt/core.h>

#include <memory>

#include "Classes/model/ContentFolders.h"
#include "platform/action/Scheduler.h"
#include "platform/audio/Audio.h"
#include "platform/core/Files.h"
#include "platform/core/Preferences.h"

using engine::Audio;
using engine::Files;
using engine::Preferences;
using engine::Scheduler;

namespace {

constexpr const char* kFadeKey = "fadeBGM";
constexpr int kFadeInSteps = 12;
constexpr int kFadeOutSteps = 5;
constexpr double kFadeDelay = 0.01;

std::unique_ptr<ZqSound> instance;

std::string preferDownloaded(const std::string& path) {
    const std::string downloaded = Files::getWritablePath() + path;
    return Files::exists(downloaded) ? downloaded : path;
}

std::string musicFile(int number) {
    return preferDownloaded(fmt::format("{}/BG{}.ogg", Folder::Sounds, number));
}

std::string effectFile(int number) {
    return preferDownloaded(fmt::format("{}/SE{}.ogg", Folder::Sounds, number));
}

}  // namespace

ZqSound::ZqSound()
    : bgmVolume_(Preferences::getFloat("ZqAPP16_KEY_VOL_BGM", 1)),
      seVolume_(Preferences::getFloat("ZqAPP16_KEY_VOL_SE", 1)) {}

ZqSound* ZqSound::getInstance() {
    if (!instance) instance.reset(new ZqSound);
    return instance.get();
}

void ZqSound::end() {
    Scheduler::unschedule(instance.get(), kFadeKey);
    Audio::shutDown();
}

void ZqSound::releaseAll() {
    end();
    instance.reset();
}

std::string ZqSound::seFile(int number) {
    return effectFile(number);
}

void ZqSound::playSE(int number) {
    // Effects have no gain of their own: the stored volume can only silence them.
    if (getInstance()->seVolume_ > 0) Audio::playEffect(effectFile(number));
}

void ZqSound::preloadSE(int number) {
    Audio::preloadEffect(effectFile(number));
}

void ZqSound::prepareSE(std::initializer_list<int> numbers) {
    std::vector<std::string> files;
    for (const int number : numbers) files.push_back(effectFile(number));
    Audio::prepareEffects(files);
}

void ZqSound::stopAllSE() {
    Audio::stopAllEffects();
}

void ZqSound::playBGM(int number) {
    changeVolumeBGM(1);
    Audio::playMusic(musicFile(number));
}

bool ZqSound::isBGMplaying() {
    return Audio::isMusicPlaying();
}

void ZqSound::fadeInBGM(int number, float seconds, std::function<void()> done) {
    changeVolumeBGM(0);
    Audio::playMusic(musicFile(number));
    getInstance()->scheduleFade(kFadeInSteps, seconds, [done = std::move(done)](int run) {
        if (run < kFadeInSteps) {
            changeVolumeBGM(static_cast<float>(run + 1) / kFadeInSteps);
        } else if (done) {
            done();
        }
    });
}

void ZqSound::fadeOutBGM(float seconds, std::function<void()> done) {
    getInstance()->scheduleFade(kFadeOutSteps, seconds, [done = std::move(done)](int run) {
        changeVolumeBGM(static_cast<float>(kFadeOutSteps - run) / kFadeOutSteps);
        if (run < kFadeOutSteps) return;
        stopBGM();
        if (done) done();
    });
}

void ZqSound::scheduleFade(int steps, float seconds, std::function<void(int run)> onRun) {
    fadeStep_ = 0;
    Scheduler::schedule(
        this, kFadeKey, [this, onRun = std::move(onRun)] { onRun(fadeStep_++); }, static_cast<double>(seconds) / steps,
        steps, kFadeDelay);
}

void ZqSound::changeVolumeBGM(float factor) {
    Audio::setMusicVolume(getInstance()->bgmVolume_ * factor);
}

void ZqSound::stopBGM() {
    changeVolumeBGM(0);
    Audio::stopMusic();
}

void ZqSound::pauseBackgroundMusic() {
    Audio::pauseMusic();
}

void ZqSound::resumeBackgroundMusic() {
    Audio::resumeMusic();
    Audio::resumeAllEffects();
}

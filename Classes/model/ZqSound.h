#pragma once

#include <functional>
#include <string>

#include "Classes/model/Sounds.h"

/// Music and sound effects by number: `ZqSound::playSE(Se::Decide)`. A downloaded file is preferred to the packaged
/// one. Main thread only.
class ZqSound final {
public:
    /// The player, which reads the stored volumes on first use. Every other operation calls it itself.
    static ZqSound* getInstance();
    /// Stops everything, a running fade too, and shuts the audio engine down until the next use.
    static void end();
    /// `end`, and the stored volumes are read again at the next use.
    static void releaseAll();

    /// The file that plays for that effect.
    static std::string seFile(int number);
    static void playSE(int number);
    static void preloadSE(int number);
    /// Has them decoded on a loader, ahead of the frames that first play them.
    static void prepareSE(std::initializer_list<int> numbers);
    static void stopAllSE();

    /// Plays in a loop.
    static void playBGM(int number);
    static bool isBGMplaying();
    // A fade replaces the one that is running, whose `done` then never runs.
    static void fadeInBGM(int number, float seconds, std::function<void()> done = {});
    static void fadeOutBGM(float seconds, std::function<void()> done = {});
    /// Sets the music to that share of its stored volume.
    static void changeVolumeBGM(float factor);
    static void stopBGM();

    /// Effects play on.
    static void pauseBackgroundMusic();
    /// Resumes paused effects too.
    static void resumeBackgroundMusic();

private:
    ZqSound();
    /// Calls `onRun` with 0, 1, ... `steps`, spread over `seconds`.
    void scheduleFade(int steps, float seconds, std::function<void(int run)> onRun);

    float bgmVolume_;
    float seVolume_;
    int fadeStep_ = 0;
};

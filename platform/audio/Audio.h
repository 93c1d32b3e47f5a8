#pragma once

#include <string>

namespace engine {

/// One music channel and overlapping effects. Files are named as for `Files`. The device is opened at first use;
/// without one, or without the file, everything goes on in silence. Main thread only.
class Audio final {
public:
    /// Replaces the music, and loops it.
    static void playMusic(const std::string& file);
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    /// True from `playMusic` until the music is stopped, but not while it is paused.
    static bool isMusicPlaying();
    /// The file last given to `playMusic`; empty once the music is stopped.
    static std::string getMusicFile();
    /// From 0 to 1.
    static void setMusicVolume(float volume);
    static float getMusicVolume();

    static void preloadEffect(const std::string& file);
    /// Plays once; when every channel is taken, the oldest effect gives way. Logs "effect FILE" at debug level.
    static void playEffect(const std::string& file);
    static void stopAllEffects();
    static void resumeAllEffects();
    static int countPlayingEffects();

    /// Stops everything, forgets the loaded effects and closes the device. The next use opens it again.
    static void shutDown();
};

}  // namespace engine

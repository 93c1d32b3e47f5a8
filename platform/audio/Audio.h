#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// One music channel and overlapping effects. Files are named as for `Files`. The device is opened at first use;
/// without one, or without the file, everything goes on in silence. Call from the main thread.
class Audio final {
public:
    /// Replaces the music, and loops it. The file is read whole on a loader thread, and the piece starts in the frame
    /// after it has arrived, or with the resume if it is paused by then; a piece stopped or replaced before that never
    /// starts. Asked for again while it is being read, it is read once.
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
    /// Decodes the effects on a loader thread, so that the frames that play them need not. One that is played before
    /// the loader has begun it is decoded then, and the loader passes it by; one that the loader is decoding is waited
    /// for. Opens the device, whose format the effects take.
    static void prepareEffects(const std::vector<std::string>& files);
    /// Whether none of the effects is still to be decoded by the loader.
    static bool areEffectsPrepared(const std::vector<std::string>& files);
    /// Plays once; when every channel is taken, the oldest effect gives way. Logs "effect FILE" at debug level.
    static void playEffect(const std::string& file);
    static void stopAllEffects();
    static void resumeAllEffects();
    static int countPlayingEffects();

    /// Stops everything, forgets the loaded effects and closes the device. Closing waits for the device's own thread,
    /// so it is done on another thread; the next use opens the device again once that is over.
    static void shutDown();
    /// The same, and returns once the device is closed: at the end of the platform.
    static void shutDownAndWait();

    /// For tests: runs on the thread of each close that begins from now on, before it closes anything.
    static void beforeCloseForTests(std::function<void()> hook);
    /// For tests: runs on the main thread when it is about to wait for a close that is under way.
    static void whenWaitingForCloseForTests(std::function<void()> hook);
    /// For tests: how often the effect's file has been decoded since the start, on any thread or on the calling one.
    static int countDecodesForTests(const std::string& file, bool onThisThread = false);
    /// For tests: how often the music's file has been read since the start, on any thread or on the calling one.
    static int countMusicReadsForTests(const std::string& file, bool onThisThread = false);
    /// For tests: whether the mixer itself is playing music, unpaused, on an open device.
    static bool mixerPlaysMusicForTests();
};

}  // namespace engine

#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <future>
#include <map>
#include <utility>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 24;
constexpr int kAllChannels = -1;
constexpr int kForever = -1;

enum class Device { Closed, Open, Absent };

struct State {
    Device device = Device::Closed;
    Mix_Music* music = nullptr;
    std::string musicFile;
    bool musicPaused = false;
    float musicVolume = 1;
    std::map<std::string, Mix_Chunk*> effects;
};

State state;
/// The close of the device, under way on a thread of its own.
std::future<void> closing;
/// The effects that `prepareEffects` has still to load.
std::deque<std::string> comingEffects;
bool loadingEffects = false;
std::function<void()> beforeCloseHook;
std::function<void()> waitingForCloseHook;

bool isOpen() {
    return state.device == Device::Open;
}

void finishClosing() {
    if (!closing.valid()) return;
    if (waitingForCloseHook) waitingForCloseHook();
    closing.get();
}

bool openDevice() {
    if (state.device != Device::Closed) return isOpen();
    // Opening while the last close is still under way would leave it closed, or free what is playing.
    finishClosing();
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
        state.device = Device::Open;
        Mix_AllocateChannels(kEffectChannels);
        Audio::setMusicVolume(state.musicVolume);
        return true;
    }
    log::info("no sound: {}", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.device = Device::Absent;
    return false;
}

/// Null when there is no device, and, with a warning, when the file is missing or damaged.
template <class Loader>
auto load(const std::string& file, Loader loader) -> decltype(loader("")) {
    const std::string path = Files::fullPath(file);
    if (path.empty()) {
        log::warn("missing sound {}", file);
        return nullptr;
    }
    if (!openDevice()) return nullptr;
    auto* sound = loader(path.c_str());
    if (!sound) log::warn("damaged sound {}: {}", file, Mix_GetError());
    return sound;
}

Mix_Chunk* findEffect(const std::string& file) {
    Mix_Chunk*& effect = state.effects[file];
    if (!effect) effect = load(file, [](const char* path) { return Mix_LoadWAV(path); });
    return effect;
}

/// One effect a frame, so that no frame pays for many.
void loadNextEffect() {
    while (!comingEffects.empty()) {
        const std::string file = std::move(comingEffects.front());
        comingEffects.pop_front();
        if (state.effects[file]) continue;
        findEffect(file);
        break;
    }
    loadingEffects = !comingEffects.empty();
    if (loadingEffects) MainThread::post(loadNextEffect);
}

/// Stops and frees everything, then closes the device. Its thread ends only when its last buffer has played out.
void closeDevice(Mix_Music* music, const std::map<std::string, Mix_Chunk*>& effects) {
    // The mixer's pause outlasts the piece, and the device.
    Mix_ResumeMusic();
    Mix_HaltChannel(kAllChannels);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    for (const auto& [file, effect] : effects) Mix_FreeChunk(effect);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void Audio::playMusic(const std::string& file) {
    stopMusic();
    state.musicFile = file;
    state.music = load(file, Mix_LoadMUS);
    if (state.music) Mix_PlayMusic(state.music, kForever);
}

void Audio::stopMusic() {
    // The mixer's pause outlasts the piece, and would silence the next one.
    resumeMusic();
    if (state.music) Mix_FreeMusic(state.music);
    state.music = nullptr;
    state.musicFile.clear();
}

void Audio::pauseMusic() {
    state.musicPaused = true;
    if (state.music) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    state.musicPaused = false;
    if (state.music) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() {
    return !state.musicFile.empty() && !state.musicPaused;
}

std::string Audio::getMusicFile() {
    return state.musicFile;
}

void Audio::setMusicVolume(float volume) {
    state.musicVolume = volume > 0 ? std::min(volume, 1.0F) : 0;
    if (isOpen()) Mix_VolumeMusic(static_cast<int>(state.musicVolume * MIX_MAX_VOLUME));
}

float Audio::getMusicVolume() {
    return state.musicVolume;
}

void Audio::preloadEffect(const std::string& file) {
    findEffect(file);
}

void Audio::prepareEffects(const std::vector<std::string>& files) {
    static bool forgetsAtShutdown = false;
    if (!std::exchange(forgetsAtShutdown, true)) {
        MainThread::atShutdown([] {
            comingEffects.clear();
            loadingEffects = false;
            forgetsAtShutdown = false;
        });
    }
    comingEffects.insert(comingEffects.end(), files.begin(), files.end());
    if (!std::exchange(loadingEffects, true)) MainThread::post(loadNextEffect);
}

void Audio::playEffect(const std::string& file) {
    log::debug("effect {}", file);
    Mix_Chunk* effect = findEffect(file);
    if (!effect) return;
    const int free = Mix_GroupAvailable(kAllChannels);
    Mix_PlayChannel(free >= 0 ? free : Mix_GroupOldest(kAllChannels), effect, 0);
}

void Audio::stopAllEffects() {
    if (isOpen()) Mix_HaltChannel(kAllChannels);
}

void Audio::resumeAllEffects() {
    if (isOpen()) Mix_Resume(kAllChannels);
}

int Audio::countPlayingEffects() {
    return isOpen() ? Mix_Playing(kAllChannels) : 0;
}

void Audio::shutDown() {
    if (isOpen()) {
        // The main thread keeps off the mixer until this is over: the next open waits for it.
        closing = std::async(std::launch::async, [music = state.music, effects = state.effects, hook = beforeCloseHook,
                                                  pending = std::optional<PendingWork>(std::in_place)]() mutable {
            nameThisThread("audio-close");
            if (hook) hook();
            closeDevice(music, effects);
            pending.reset();
        });
    }
    state = {};
    comingEffects.clear();
}

void Audio::shutDownAndWait() {
    shutDown();
    finishClosing();
}

void Audio::beforeCloseForTests(std::function<void()> hook) {
    beforeCloseHook = std::move(hook);
}

void Audio::whenWaitingForCloseForTests(std::function<void()> hook) {
    waitingForCloseHook = std::move(hook);
}

bool Audio::mixerPlaysMusicForTests() {
    return isOpen() && Mix_PlayingMusic() == 1 && Mix_PausedMusic() == 0;
}

}  // namespace engine

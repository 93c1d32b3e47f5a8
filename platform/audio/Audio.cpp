#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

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

bool isOpen() {
    return state.device == Device::Open;
}

bool openDevice() {
    if (state.device != Device::Closed) return isOpen();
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
    stopMusic();
    if (isOpen()) {
        stopAllEffects();
        for (const auto& [file, effect] : state.effects) Mix_FreeChunk(effect);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state = {};
}

}  // namespace engine

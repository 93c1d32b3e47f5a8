#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Preloader.h"
#include "platform/core/WorkCounts.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 24;
constexpr int kAllChannels = -1;
constexpr int kForever = -1;

constexpr int kEffectLoaders = 1;
constexpr int kMusicLoaders = 1;

enum class Device { Closed, Open, Absent };

/// An effect in the device's own format. One that a loader decoded plays from samples of its own.
struct Effect {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::uint8_t> samples;
};

/// A piece's file as read by the music loader; null when it is missing. The bytes stay where they are while the
/// piece is handed about, since the mixer plays from them.
using MusicBytes = std::unique_ptr<const std::string>;

struct State {
    Device device = Device::Closed;
    /// Made once its bytes have arrived, and started then unless it is paused; a piece paused before it started
    /// starts with the resume.
    Mix_Music* music = nullptr;
    MusicBytes musicBytes;
    bool musicStarted = false;
    /// From `playMusic` until its bytes arrive.
    bool musicLoading = false;
    std::string musicFile;
    bool musicPaused = false;
    float musicVolume = 1;
    std::map<std::string, Effect> effects;
};

State state;
/// The close of the device, under way on a thread of its own.
std::future<void> closing;
/// Held by a loader while it decodes, and by a close from its start, so that no decoding outlasts the device.
std::mutex decoding;
/// Whether a loader may decode: from each open until its close begins. Guarded by `decoding`.
bool loadersMayDecode = false;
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
        {
            const std::scoped_lock lock(decoding);
            loadersMayDecode = true;
        }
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

WorkCounts<std::string> decodes;

Mix_Chunk* decode(const std::string& file, const char* path) {
    decodes.count(file);
    return Mix_LoadWAV(path);
}

/// What a loader made of an effect's file: its samples, or why there are none, to be logged on the main thread.
struct Decoded {
    std::optional<std::vector<std::uint8_t>> samples;
    std::string problem;
};

/// On a loader, or on the main thread for a file that none has begun: the samples in the device's format.
Decoded decodeEffect(const std::string& file) {
    const std::string path = Files::fullPath(file);
    if (path.empty()) return {std::nullopt, fmt::format("missing sound {}", file)};
    const std::scoped_lock lock(decoding);
    if (!loadersMayDecode) return {};
    Mix_Chunk* chunk = decode(file, path.c_str());
    if (!chunk) return {std::nullopt, fmt::format("damaged sound {}: {}", file, Mix_GetError())};
    Decoded decoded{std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen), {}};
    Mix_FreeChunk(chunk);
    return decoded;
}

void arrived(const std::string& file);

Preloader<Decoded> loader("sound-load", kEffectLoaders, decodeEffect, arrived);

/// Null without a device, or without samples. A warning says why, unless there is no device.
Mix_Chunk* keep(const std::string& file, Decoded decoded) {
    if (!decoded.problem.empty()) log::warn("{}", decoded.problem);
    if (!decoded.samples || !isOpen()) return nullptr;
    Effect& effect = state.effects[file];
    effect.samples = std::move(*decoded.samples);
    effect.chunk = Mix_QuickLoad_RAW(effect.samples.data(), static_cast<Uint32>(effect.samples.size()));
    return effect.chunk;
}

void arrived(const std::string& file) {
    if (state.effects.contains(file)) return;
    if (auto decoded = loader.takeMade(file)) keep(file, std::move(*decoded));
}

Mix_Chunk* findEffect(const std::string& file) {
    if (const auto found = state.effects.find(file); found != state.effects.end()) return found->second.chunk;
    // Asked for ahead, it is decoded once: by the loader, or here if it has not begun.
    if (auto decoded = loader.take(file)) return keep(file, std::move(*decoded));
    Mix_Chunk* chunk = load(file, [&file](const char* path) { return decode(file, path); });
    if (chunk) state.effects[file].chunk = chunk;
    return chunk;
}

WorkCounts<std::string> musicReads;

/// On the music loader: the whole file, which the mixer then plays from memory rather than from the disk.
MusicBytes readMusic(const std::string& file) {
    musicReads.count(file);
    std::optional<std::string> bytes = Files::read(file);
    if (!bytes) return nullptr;
    return std::make_unique<const std::string>(std::move(*bytes));
}

void musicArrived(const std::string& file);

Preloader<MusicBytes> musicLoader("music-load", kMusicLoaders, readMusic, musicArrived);

void startMusic() {
    Mix_PlayMusic(state.music, kForever);
    state.musicStarted = true;
}

/// On the main thread, in the frame after the loader has read the file of the piece that is still wanted.
void musicArrived(const std::string& file) {
    // A piece stopped or replaced since was cleared from the loader, and is not there.
    std::optional<MusicBytes> taken = musicLoader.takeMade(file);
    if (!taken) return;
    state.musicLoading = false;
    MusicBytes bytes = std::move(*taken);
    if (!bytes) {
        log::warn("missing sound {}", file);
        return;
    }
    if (!openDevice()) return;
    // The mixer frees the stream with the piece; the bytes are kept until then.
    state.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!state.music) {
        log::warn("damaged sound {}: {}", file, Mix_GetError());
        return;
    }
    state.musicBytes = std::move(bytes);
    if (!state.musicPaused) startMusic();
}

/// Stops and frees everything, then closes the device. Its thread ends only when its last buffer has played out.
void closeDevice(Mix_Music* music, const std::map<std::string, Effect>& effects) {
    // A loader that is decoding now finishes first, and the next one finds the device gone.
    const std::scoped_lock lock(decoding);
    loadersMayDecode = false;
    // The mixer's pause outlasts the piece, and the device.
    Mix_ResumeMusic();
    Mix_HaltChannel(kAllChannels);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    for (const auto& [file, effect] : effects) Mix_FreeChunk(effect.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void Audio::playMusic(const std::string& file) {
    // Asked for again while it is being read, it goes on being read, and starts as a new piece would.
    if (state.musicLoading && file == state.musicFile) {
        state.musicPaused = false;
        return;
    }
    stopMusic();
    state.musicFile = file;
    // Read on the loader, since a busy disk may take longer than many frames; it starts in a later frame.
    state.musicLoading = true;
    musicLoader.request(file);
}

void Audio::stopMusic() {
    // The mixer's pause outlasts the piece, and would silence the next one.
    if (state.musicStarted) Mix_ResumeMusic();
    state.musicPaused = false;
    if (state.music) Mix_FreeMusic(state.music);
    state.music = nullptr;
    state.musicBytes.reset();
    state.musicStarted = false;
    state.musicFile.clear();
    // A piece still being read is thrown away when it arrives, unless it is asked for again before that.
    state.musicLoading = false;
    musicLoader.clear();
}

void Audio::pauseMusic() {
    state.musicPaused = true;
    if (state.musicStarted) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    state.musicPaused = false;
    if (state.musicStarted) {
        Mix_ResumeMusic();
    } else if (state.music) {
        startMusic();
    }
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
    // The loader decodes into the format of the open device.
    if (!openDevice()) return;
    for (const std::string& file : files) {
        if (!state.effects.contains(file)) loader.request(file);
    }
}

bool Audio::areEffectsPrepared(const std::vector<std::string>& files) {
    return std::ranges::none_of(files, [](const std::string& file) { return loader.isPending(file); });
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
        // The piece's bytes go with it, and outlast it.
        closing = std::async(std::launch::async, [music = state.music, bytes = std::move(state.musicBytes),
                                                  effects = std::move(state.effects), hook = beforeCloseHook,
                                                  pending = std::optional<PendingWork>(std::in_place)]() mutable {
            nameThisThread("audio-close");
            if (hook) hook();
            closeDevice(music, effects);
            pending.reset();
        });
    }
    state = {};
    loader.clear();
    musicLoader.clear();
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

int Audio::countDecodesForTests(const std::string& file, bool onThisThread) {
    return decodes.of(file, onThisThread);
}

int Audio::countMusicReadsForTests(const std::string& file, bool onThisThread) {
    return musicReads.of(file, onThisThread);
}

bool Audio::mixerPlaysMusicForTests() {
    return isOpen() && Mix_PlayingMusic() == 1 && Mix_PausedMusic() == 0;
}

}  // namespace engine

/*
 * Holds the clips of each registered file, by data name and then by animation name. `prepare` has
 * files read and decoded on the loader's thread, and `add` takes the result, or decodes the file
 * itself, uploads the texture and builds the clips. The clips of one file share one texture. The
 * registry has no lock, and the decoding that runs on the loader does not touch it. `find` hands
 * out shared ownership, so a clip outlives its removal here.
 */
#include "platform/animation/AnimationLibrary.h"

#include <filesystem>
#include <limits>
#include <map>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Preloader.h"
#include "platform/render/Coverage.h"
#include "platform/render/TextureCache.h"

namespace engine {
namespace {

using Clips = std::map<std::string, std::shared_ptr<const AnimationClip>>;

/// A file's animations, the pixels of its texture, and the map of where they are clear and opaque.
struct Decoded {
    std::vector<AnimationFile::Animation> animations;
    Bitmap bitmap;
    std::unique_ptr<Coverage> coverage;
};

constexpr int kLoaderThreads = 1;

// The key is the bare name, so files of the same name in different folders count as the same data,
// and the first one added stays.
std::map<std::string, Clips> library;
// No limit until `createEffectBuffer` sets one.
std::size_t effectBufferSize = std::numeric_limits<std::size_t>::max();

std::string dataName(const std::string& file) {
    return std::filesystem::path(file).stem();
}

/// Any thread.
std::optional<Decoded> decode(const std::string& file) {
    auto content = AnimationFile::decode(Files::read(file).value_or(""));
    auto bitmap = content ? TextureCache::decode(content->texture) : std::nullopt;
    if (!bitmap) return std::nullopt;
    // Made before the bitmap is moved away below, and here rather than in `add`, so that a
    // prepared file has this work behind it too.
    auto coverage = std::make_unique<Coverage>(*bitmap);
    return Decoded{std::move(content->animations), std::move(*bitmap), std::move(coverage)};
}

Preloader<std::optional<Decoded>> loader("animation-load", kLoaderThreads, decode);

}  // namespace

void AnimationLibrary::createEffectBuffer(std::size_t entries) {
    effectBufferSize = entries;
}

std::size_t AnimationLibrary::getEffectBufferSize() {
    return effectBufferSize;
}

void AnimationLibrary::prepare(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!hasData(file)) loader.request(file);
    }
}

bool AnimationLibrary::isPrepared(const std::vector<std::string>& files) {
    return std::ranges::none_of(files, [](const std::string& file) { return loader.isPending(file); });
}

bool AnimationLibrary::add(const std::string& file) {
    // The file is not looked at again, even if it has changed; `removeAll` must come first.
    if (hasData(file)) return true;
    // Asked for ahead, it is decoded once: by the loader, or here if it has not begun.
    auto taken = loader.take(file);
    // Two optionals are nested here. An empty outer one means that the loader has no result, so
    // the file is decoded now. An empty inner one means that it was tried and failed, and it is
    // not tried again.
    std::optional<Decoded> content = taken ? std::move(*taken) : decode(file);
    if (!content) {
        log::warn("missing or damaged animation file {}", file);
        return false;
    }
    const auto texture = makeRef<Texture>(std::move(content->bitmap), std::move(content->coverage));
    TextureCache::upload(texture);
    Clips& clips = library[dataName(file)];
    for (AnimationFile::Animation& animation : content->animations) {
        // The name is looked up before the animation is moved into the clip. If a name occurs
        // twice in a file, the later animation wins.
        auto& clip = clips[animation.name];
        clip = std::make_shared<const AnimationClip>(AnimationClip{std::move(animation), texture});
    }
    return true;
}

void AnimationLibrary::removeAll() {
    // Their memory goes back over the next frames, as the pictures' does.
    RefVector<Texture> textures;
    for (const auto& [data, clips] : library) {
        for (const auto& [name, clip] : clips) {
            // Clips of one file point to the same texture, which must be handed over only once.
            if (std::ranges::find(textures, clip->texture) == textures.end()) textures.push_back(clip->texture);
        }
    }
    TextureCache::drop(std::move(textures));
    library.clear();
    loader.clear();
}

bool AnimationLibrary::hasData(const std::string& data) {
    return library.contains(dataName(data));
}

bool AnimationLibrary::hasAnimation(const std::string& data, const std::string& animation) {
    return find(data, animation) != nullptr;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::find(const std::string& data, const std::string& animation) {
    const auto clips = library.find(dataName(data));
    // Looked up with `find` rather than by index, which would add an empty entry and make
    // `hasData` true.
    if (clips == library.end()) return nullptr;
    const auto clip = clips->second.find(animation);
    return clip == clips->second.end() ? nullptr : clip->second;
}

}  // namespace engine

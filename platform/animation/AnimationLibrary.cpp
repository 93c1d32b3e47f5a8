#include "platform/animation/AnimationLibrary.h"

#include <filesystem>
#include <limits>
#include <map>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"

namespace engine {
namespace {

using Clips = std::map<std::string, std::shared_ptr<const AnimationClip>>;

std::map<std::string, Clips> library;
std::size_t effectBufferSize = std::numeric_limits<std::size_t>::max();

std::string dataName(const std::string& file) {
    return std::filesystem::path(file).stem();
}

}  // namespace

void AnimationLibrary::createEffectBuffer(std::size_t entries) {
    effectBufferSize = entries;
}

std::size_t AnimationLibrary::getEffectBufferSize() {
    return effectBufferSize;
}

bool AnimationLibrary::add(const std::string& file) {
    if (hasData(file)) return true;
    auto content = AnimationFile::decode(Files::read(file).value_or(""));
    auto bitmap = content ? TextureCache::decode(content->texture) : std::nullopt;
    if (!bitmap) {
        log::warn("missing or damaged animation file {}", file);
        return false;
    }
    const auto texture = makeRef<Texture>(std::move(*bitmap));
    Clips& clips = library[dataName(file)];
    for (AnimationFile::Animation& animation : content->animations) {
        auto& clip = clips[animation.name];
        clip = std::make_shared<const AnimationClip>(AnimationClip{std::move(animation), texture});
    }
    return true;
}

void AnimationLibrary::removeAll() {
    library.clear();
}

bool AnimationLibrary::hasData(const std::string& data) {
    return library.contains(dataName(data));
}

bool AnimationLibrary::hasAnimation(const std::string& data, const std::string& animation) {
    return find(data, animation) != nullptr;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::find(const std::string& data, const std::string& animation) {
    const auto clips = library.find(dataName(data));
    if (clips == library.end()) return nullptr;
    const auto clip = clips->second.find(animation);
    return clip == clips->second.end() ? nullptr : clip->second;
}

}  // namespace engine

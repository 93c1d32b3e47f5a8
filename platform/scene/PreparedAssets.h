#pragma once

#include <string>
#include <vector>

#include "platform/render/TextureCache.h"

namespace engine {

/// What a scene shows and plays from its first frames on, by file.
struct Assets {
    std::vector<std::string> pictures;
    std::vector<std::string> animations;
    std::vector<std::string> effects;
};

/// Loads the assets of a scene that is about to come while the one before it still runs: the pictures and the
/// animation data on loader threads, the effects one a frame. While this lives, the pictures outlive the purges of the
/// change of scene, as with PreparedTextures. Nothing waits for it: what is not ready when a frame needs it is loaded
/// then, and only once.
class PreparedAssets final {
public:
    explicit PreparedAssets(const Assets& assets);

private:
    PreparedTextures pictures_;
};

}  // namespace engine

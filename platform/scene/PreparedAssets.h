#pragma once

#include <string>
#include <vector>

#include "platform/render/TextureCache.h"

namespace engine {

/// What a scene shows and plays from its first frames on, by file.
struct Assets {
    std::vector<std::string> pictures;
    /// Sprite sheets, by the file of their frame lists: the lists and their textures.
    std::vector<std::string> sheets;
    std::vector<std::string> animations;
    std::vector<std::string> effects;
};

/// Loads the assets of a scene that is about to come while the one before it still runs, on loader threads. While this
/// lives, the pictures outlive the purges of the change of scene, as with PreparedTextures. No frame waits for it: a
/// change of scene may keep its cover on for a few seconds at most until it is ready, and what is not ready when a
/// frame needs it is loaded then, and only once.
class PreparedAssets final {
public:
    explicit PreparedAssets(const Assets& assets);

    /// Whether all of them are loaded, or found missing or damaged, so that the scene's first frames need not wait
    /// for the disk.
    bool isReady() const;

private:
    PreparedTextures pictures_;
    std::vector<std::string> animations_;
    std::vector<std::string> effects_;
};

}  // namespace engine

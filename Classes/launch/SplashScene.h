#pragma once

#include <optional>

#include "Classes/Engine.h"
#include "platform/render/TextureCache.h"

/// The first scene of every launch: the studio's mark, then the free-to-play notice, then the title.
class SplashScene final : public Layer {
public:
    static Scene* createScene();

    bool init() override;
    void onEnter() override;

private:
    Sprite* addLogoPiece(const std::string& picture, float x, double delay);

    /// The title's, which it replaces this by at once.
    std::optional<PreparedTextures> titlePictures;
};

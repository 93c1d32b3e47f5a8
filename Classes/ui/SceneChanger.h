#pragma once

#include <functional>
#include <optional>

#include "Classes/Engine.h"
#include "platform/scene/PreparedAssets.h"

/// The iris that closes over the hub before a battle. It blocks all input from the moment it is added.
class SceneChanger final : public Layer {
public:
    static SceneChanger* create();

    void onEnter() override;

    /// Closes, and loads the assets meanwhile, which the scene that comes next then finds ready: the callback waits,
    /// with the screen covered, until they are.
    void startEnterAction(const Assets& coming);

    /// Runs once the screen is covered.
    std::function<void()> callback;

private:
    static constexpr double kReadyCheck = 1.0 / 60;

    void goOnWhenReady();

    std::optional<PreparedAssets> coming_;
};

#pragma once

#include <functional>
#include <optional>

#include "Classes/Engine.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/PreparedAssets.h"

/// The iris that closes over the hub before a battle. It blocks all input from the moment it is added.
class SceneChanger final : public Layer {
public:
    static SceneChanger* create();

    void onEnter() override;
    void update(float seconds) override;

    /// Closes, and loads the assets meanwhile, which the scene that comes next then finds ready: the callback waits,
    /// with the screen covered, until they are.
    void startEnterAction(const Assets& coming);

    /// Runs once the screen is covered and the assets are ready, or the wait for them has gone on too long.
    std::function<void()> callback;

private:
    static constexpr const char* kPicture = "100/012.png";
    /// The radius of the hole's opaque disc, as a share of its picture's side, a little short of it.
    static constexpr float kHoleShare = 0.49f;
    static constexpr double kReadyCheck = 1.0 / 60;
    /// A disk that takes longer is not merely busy: the scene then loads what is missing as it needs it.
    static constexpr double kLongestWait = 3;

    void goOnWhenReady();

    std::optional<PreparedAssets> coming_;
    /// Until the iris has closed.
    ClippingNode* outside_ = nullptr;
    Sprite* opening_ = nullptr;
    double waited_ = 0;
};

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
    /// While the assets are awaited, once the iris has closed.
    void update(float seconds) override;

    /// Closes, and loads the assets meanwhile, which the scene that comes next then finds ready: the callback waits,
    /// with the screen covered, until they are.
    void startEnterAction(const Assets& coming);

    /// Runs once the screen is covered and the assets are ready, or the wait for them has gone on too long.
    std::function<void()> callback;

private:
    static constexpr const char* kPicture = "100/012.png";
    /// A disk that takes longer is not merely busy: the scene then loads what is missing as it needs it.
    static constexpr double kLongestWait = 3;

    void goOnWhenReady();

    std::optional<PreparedAssets> coming_;
    /// The seconds waited so far, as the frames have counted them.
    double waited_ = 0;
    bool waiting_ = false;
};

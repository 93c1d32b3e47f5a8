#pragma once

#include <functional>

#include "Classes/Engine.h"

/// The iris that closes over the hub before a battle. It blocks all input from the moment it is added.
class SceneChanger final : public Layer {
public:
    static SceneChanger* create();

    void onEnter() override;

    void startEnterAction();

    /// Runs once the screen is covered.
    std::function<void()> callback;
};

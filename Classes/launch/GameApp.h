#pragma once

#include "platform/scene/Runtime.h"

/// The start-up object: it prepares the platform for the game, ties the game's layers together and shows the splash.
/// The settings must be current before it launches.
class GameApp final : public engine::Application {
public:
    static constexpr const char* kName = "Varnoth";

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    /// The side margins of the 750-point band follow the window, and so do the scenes' layers and masks.
    void didChangeVisibleSize() override;

private:
    static void setupDesignSize();
    static void setScreenOffset();
};

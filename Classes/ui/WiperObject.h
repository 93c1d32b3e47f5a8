#pragma once

#include "Classes/Engine.h"

/// The dial under the quest choices, whose two hands swing open, twitch now and then, and snap shut.
class WiperObject final : public Sprite {
public:
    static WiperObject* create();

    void onEnter() override;

    void actionOpen(float delay);
    /// Closes the hands and removes the wiper.
    void actionClose();

private:
    Sprite* firstArm = nullptr;
    Sprite* secondArm = nullptr;
};

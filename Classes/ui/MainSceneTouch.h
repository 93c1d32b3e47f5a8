#pragma once

#include "Classes/Engine.h"

class MainScene;

/// The hub's touch lock: it sparkles at every touch, and swallows it while the hub or its screen is in transition.
class MainSceneTouch final : public Node {
public:
    static MainSceneTouch* create();

    void onEnter() override;

    MainScene* scene = nullptr;

private:
    bool isLocked() const;
};

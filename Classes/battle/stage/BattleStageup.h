#pragma once

#include "Classes/Engine.h"

/// The banner that announces a stage without a boss. It takes no touches and removes itself.
class BattleStageup final : public Layer {
public:
    static BattleStageup* create();

    void onEnter() override;

    /// From 0; set it before adding the banner.
    int stageIndex = 0;

private:
    void addLetters();
    void addNumber();
};

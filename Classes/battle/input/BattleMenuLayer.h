#pragma once

#include "Classes/Engine.h"

class BattleScene;

/// The battle's menu: back, abort, and the auto switch. It holds back touches, but the battle goes on behind it.
class BattleMenuLayer final : public Layer {
public:
    static BattleMenuLayer* create();
    void setBattleScene(BattleScene* scene) { scene_ = scene; }

    void onEnter() override;

private:
    void addBackButton();
    void addQuestControls();
    void confirmAbort();

    BattleScene* scene_ = nullptr;
};

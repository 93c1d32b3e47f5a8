#pragma once

#include "Classes/Engine.h"

class BattleScene;

/// A developer's snapshot of every fighter's numbers, laid over the battle.
class DebugScauter final : public Layer {
public:
    /// Adds itself to the scene, in place of an earlier snapshot.
    static DebugScauter* create(BattleScene* scene);
    void setBattleScene(BattleScene* scene) { scene_ = scene; }

    void onEnter() override;

private:
    void addSheet(Vec2 centre, Size size, const std::string& text);

    BattleScene* scene_ = nullptr;
};

#pragma once

#include "Classes/Engine.h"

class BattleScene;

/// Covers the battle when the whole party has fallen, and offers to continue for premium currency.
/// In co-op that is the host's choice; a guest waits for it, or leaves.
class BattleGameOver final : public Layer {
public:
    static BattleGameOver* create();
    bool init() override;
    void setBattleScene(BattleScene* scene) { scene_ = scene; }

    void onEnter() override;
    /// Fades away, because the party continues.
    void onExitTransition();

private:
    void onEffectEnd();
    void askGuest();
    void goContinue();
    void payToContinue();
    void goResult();

    bool busy_ = true;
    bool leaving_ = false;
    BattleScene* scene_ = nullptr;
};

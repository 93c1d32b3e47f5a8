#pragma once

#include "Classes/growth/shared/CutScene.h"

class ZqObjMob;

/// The evolution cut-scene: the old form sinks into a light, out of which the new one rises. A tap ends it at any time.
class ActionEvoLayer final : public CutScene {
public:
    static ActionEvoLayer* create(ZqObjMob* before, ZqObjMob* after);

    void onEnterTrasitionModal(float delay) override;
    /// Closes the cut-scene, and leaves the new form's detail screen over the first step of the flow.
    void onExitTrasition() override;

private:
    /// All the phases start together, and each waits for its time.
    void startEvo();
    void showOldForm();
    void gatherLight();
    void revealNewForm();
    void showHeadline();
    Sprite* addForm(const ZqObjMob* creature);

    RefPtr<ZqObjMob> before_;
    RefPtr<ZqObjMob> after_;
};

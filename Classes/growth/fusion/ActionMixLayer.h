#pragma once

#include "Classes/growth/shared/CutScene.h"

class MobStandObject;
class ZqObjMob;

/// The fusion cut-scene: the materials fly into the base one by one, and a flash leads to its new stats.
class ActionMixLayer final : public CutScene {
public:
    /// `creature` is the base as the fusion has left it.
    static ActionMixLayer* create(ZqObjMob* creature, RefVector<ZqObjMob> materials);

    void onEnterTrasitionModal(float delay) override;
    /// Closes the cut-scene and rebuilds the fusion screen beneath it.
    void onExitTrasition() override;

private:
    void startMix();
    void feedMaterial(int index, Node* image, Vec2 target);
    void burst(Node* image, Vec2 target);
    void showResult();
    void showHeadline();

    RefPtr<ZqObjMob> creature_;
    RefVector<ZqObjMob> materials_;
    MobStandObject* figure_ = nullptr;
};

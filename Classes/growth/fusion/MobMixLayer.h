#pragma once

#include "Classes/ui/MainLayers.h"

class ZqObjMob;

/// The fusion screen: the base, ten material slots, and what the fusion would cost and give.
class MobMixLayer final : public MainLayers {
public:
    static MobMixLayer* create();

    void setBaseMob(ZqObjMob* creature);

    bool init() override;
    void onEnter() override;
    using MainLayers::onEnterTrasition;
    using MainLayers::onExitTrasition;
    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    int cost() const;
    int gainedExp() const;

    void addBase();
    void addSlots();
    void addLevelPreview(int nextLevel);
    void addStartButton(int gain);

    void goBack();
    void selectMaterials();
    void startFusion();

    RefPtr<ZqObjMob> base_;
    RefVector<ZqObjMob> materials_;  ///< In the order ticked, which the gain depends on.
};

#pragma once

#include "Classes/growth/shared/GrowthScreen.h"
#include "Classes/model/records/ZqObjMob.h"

/// The fusion screen: the base, ten material slots, and what the fusion would cost and give.
class MobMixLayer final : public GrowthScreen {
public:
    static MobMixLayer* create() { return createNode<MobMixLayer>(); }

    void setBaseMob(ZqObjMob* creature) { base_ = creature; }

    void onEnter() override;
    void onEnterTrasition(Callback done) override;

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

#pragma once

#include "Classes/growth/shared/GrowthScreen.h"
#include "Classes/model/master/ZqMstMobEvo.h"
#include "Classes/model/records/ZqObjMob.h"

/// The last look before an evolution: what the creature will become, and which creatures that uses up.
class EvoMobLayer final : public GrowthScreen {
public:
    static EvoMobLayer* create() { return createNode<EvoMobLayer>(); }

    void setBaseMob(ZqObjMob* creature) { base_ = creature; }
    void setToEvo(ZqMstMobEvo* route) { route_ = route; }
    /// The materials, in the route's order. A change shows when the screen is built again.
    RefVector<ZqObjMob>& getEvoMobs() { return materials_; }

    void onEnterTrasition(Callback done) override;

private:
    int resultLevel() const;

    void addPreview();
    void addSlots();

    void goBack();
    void changeMaterial(ZqObjMob* material);
    void confirmEvolution();
    void confirmOverclockReset();
    void _startEvo();
    void onEvolved(ApiStatus status, ZqObjMob* before, ZqObjMob* after);

    RefPtr<ZqObjMob> base_;
    RefPtr<ZqMstMobEvo> route_;
    RefVector<ZqObjMob> materials_;
};

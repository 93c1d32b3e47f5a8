#pragma once

#include "Classes/ui/MainLayers.h"

class ZqMstMobEvo;
class ZqObjMob;

/// The last look before an evolution: what the creature will become, and which creatures that uses up.
class EvoMobLayer final : public MainLayers {
public:
    static EvoMobLayer* create();

    void setBaseMob(ZqObjMob* creature);
    void setToEvo(ZqMstMobEvo* route);
    /// The materials, in the route's order. A change shows when the screen is built again.
    RefVector<ZqObjMob>& getEvoMobs() { return materials_; }

    bool init() override;
    using MainLayers::onEnterTrasition;
    using MainLayers::onExitTrasition;
    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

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

#pragma once

#include "Classes/growth/shared/GrowthScreen.h"
#include "Classes/model/records/ZqObjMob.h"

/// The last step of over-clocking: it shows what the base would gain and the material that it costs, and asks the
/// server.
class SpecupMobLayer final : public GrowthScreen {
public:
    static constexpr const char* kTitle = "オーバークロック";

    static SpecupMobLayer* create() { return createNode<SpecupMobLayer>(); }
    SpecupMobLayer() { keepInHistory = false; }

    void setBaseMob(ZqObjMob* base) { base_ = base; }
    ZqObjMob* getBaseMob() const { return base_; }
    /// The material.
    void setMob(ZqObjMob* material) { material_ = material; }
    ZqObjMob* getMob() const { return material_; }

    void onEnterTrasition(Callback done) override;

    /// Ends the flow at the creature menu.
    void finishSpecUp();

private:
    void addComparison();
    void addSpeciesPlate();
    void addMaterial();
    void startSpecUp();
    void sendSpecUp();

    RefPtr<ZqObjMob> base_;
    RefPtr<ZqObjMob> material_;  ///< Counted, because the cut-scene shows it after the reply has removed it.
};

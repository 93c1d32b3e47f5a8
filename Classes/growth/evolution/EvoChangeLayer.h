#pragma once

#include "Classes/growth/shared/MobPickScreen.h"
#include "Classes/model/records/ZqObjMob.h"

/// The other creatures that could stand in for one material of an evolution. Each visit makes a new screen.
class EvoChangeLayer final : public MobPickScreen {
public:
    static EvoChangeLayer* create() { return createNode<EvoChangeLayer>(); }
    EvoChangeLayer();

    void setBaseMob(ZqObjMob* creature) { base_ = creature; }
    /// The material to replace.
    void setMob(ZqObjMob* material) { replaced_ = material; }
    /// All the materials chosen so far.
    void setEvoMobs(RefVector<ZqObjMob> materials) { materials_ = std::move(materials); }

    void onEnterTrasition(Callback done) override;

private:
    RefVector<ZqObjMob> findCandidates() const;
    void swapMaterial(ZqObjMob* picked);

    RefPtr<ZqObjMob> base_;
    RefPtr<ZqObjMob> replaced_;
    RefVector<ZqObjMob> materials_;
};

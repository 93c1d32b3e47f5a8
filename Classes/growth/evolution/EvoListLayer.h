#pragma once

#include "Classes/model/master/ZqMstMobEvo.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/ListScreen.h"

/// What a creature can evolve into: a row for each target, with the materials that the player has for it lit.
class EvoListLayer final : public ListScreen {
public:
    static EvoListLayer* create() { return createNode<EvoListLayer>(); }
    EvoListLayer() { keepInHistory = true; }

    void setEvoMob(ZqObjMob* creature) { base_ = creature; }

    void onEnterTrasition(Callback done) override;

private:
    void addBaseHeader();
    void addTargetRow(ZqMstMobEvo* route, const ZqMstMob& target, int index);
    void addMaterialIcons(Node* row, const ZqMstMobEvo& route) const;
    void selectTarget(ZqMstMobEvo* route);

    RefPtr<ZqObjMob> base_;
};

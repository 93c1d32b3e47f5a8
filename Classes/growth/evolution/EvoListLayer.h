#pragma once

#include "Classes/ui/ListScreen.h"

class ZqMstMob;
class ZqMstMobEvo;
class ZqObjMob;

/// What a creature can evolve into: a row for each target, with the materials that the player has for it lit.
class EvoListLayer final : public ListScreen {
public:
    static EvoListLayer* create();

    void setEvoMob(ZqObjMob* creature);

    bool init() override;
    using ListScreen::onEnterTrasition;
    void onEnterTrasition(Callback done) override;

private:
    void addBaseHeader();
    void addTargetRow(ZqMstMobEvo* route, const ZqMstMob& target, int index);
    void addMaterialIcons(Node* row, const ZqMstMobEvo& route) const;
    void selectTarget(ZqMstMobEvo* route);

    RefPtr<ZqObjMob> base_;
};

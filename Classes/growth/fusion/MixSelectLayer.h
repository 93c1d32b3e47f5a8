#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The grid in which the materials of a fusion are ticked. Going back does not undo the ticks.
class MixSelectLayer final : public MobPickScreen {
public:
    static MixSelectLayer* create();
    MixSelectLayer() : MobPickScreen(MobListView::kSpareOnly) {}

    void setBaseMob(ZqObjMob* creature);
    /// The fusion screen's own list, which is edited in place. That screen comes before this one in the history.
    void setMixMob(RefVector<ZqObjMob>* materials) { materials_ = materials; }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void toggleMaterial(ZqObjMob* creature);

    RefPtr<ZqObjMob> base_;
    RefVector<ZqObjMob>* materials_ = nullptr;
};

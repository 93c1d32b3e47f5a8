#pragma once

#include "Classes/growth/shared/MobTickScreen.h"
#include "Classes/model/records/ZqObjMob.h"

/// The grid in which the materials of a fusion are ticked. Going back does not undo the ticks.
class MixSelectLayer final : public MobTickScreen {
public:
    static MixSelectLayer* create() { return createNode<MixSelectLayer>(); }

    void setBaseMob(ZqObjMob* creature) { base_ = creature; }
    /// The fusion screen's own list, which is edited in place. That screen comes before this one in the history.
    void setMixMob(RefVector<ZqObjMob>* materials) { materials_ = materials; }

    void onEnterTrasition(Callback done) override;

private:
    RefPtr<ZqObjMob> base_;
    RefVector<ZqObjMob>* materials_ = nullptr;
};

#pragma once

#include "Classes/growth/shared/MobPickScreen.h"
#include "Classes/model/records/ZqObjMob.h"

/// The second step of over-clocking: the choice of the material, a spare creature of the base's species or an almighty
/// one.
class SpecupChangeLayer final : public MobPickScreen {
public:
    static SpecupChangeLayer* create() { return createNode<SpecupChangeLayer>(); }

    void setSpecupMob(ZqObjMob* base) { base_ = base; }

    void onEnterTrasition(Callback done) override;

private:
    RefVector<ZqObjMob> findCandidates() const;
    void pick(ZqObjMob* material);

    RefPtr<ZqObjMob> base_;
};

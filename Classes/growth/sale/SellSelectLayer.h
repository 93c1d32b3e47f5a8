#pragma once

#include "Classes/growth/shared/MobTickScreen.h"

/// The grid in which up to ten creatures are ticked and sold.
class SellSelectLayer final : public MobTickScreen {
public:
    static SellSelectLayer* create() { return createNode<SellSelectLayer>(); }

    void onEnterTrasition(Callback done) override;

private:
    void confirmSale();
    void startSale(int total, int count);
    void onSold(int total, ApiStatus status);

    RefVector<ZqObjMob> selection_;
};

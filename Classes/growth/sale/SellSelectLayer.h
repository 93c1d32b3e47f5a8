#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The grid in which up to ten creatures are ticked and sold.
class SellSelectLayer final : public MobPickScreen {
public:
    static SellSelectLayer* create();
    SellSelectLayer() : MobPickScreen(MobListView::kSpareOnly) {}

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void toggleSelection(ZqObjMob* creature);
    void confirmSale();
    void startSale(int total, int count);
    void onSold(int total, ApiStatus status);

    RefVector<ZqObjMob> selection_;
};

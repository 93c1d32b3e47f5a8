#pragma once

#include "Classes/shop/market/MarketGridScreen.h"

/// The player's own items that can be put up for sale.
class MarketOpenLayer final : public MarketGridScreen {
public:
    static MarketOpenLayer* create() { return createNode<MarketOpenLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;

private:
    void openItem(ZqObjItem* item) override;
};

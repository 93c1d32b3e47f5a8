#pragma once

#include "Classes/shop/market/MarketDialog.h"
#include "Classes/shop/market/MarketMyLayer.h"

/// The dialog that shows what an own listing has earned, and settles it. Give it both inputs before pushing it.
class MarketCloseLayer final : public MarketDialog {
public:
    static MarketCloseLayer* create() { return createNode<MarketCloseLayer>(); }

    void setMyLayer(MarketMyLayer* layer) { myLayer = layer; }
    void setMarket(ZqObjMarket* listing) { market = listing; }

private:
    void build() override;
    void confirm();
    void settle();

    Weak<MarketMyLayer> myLayer;
    RefPtr<ZqObjMarket> market;
};

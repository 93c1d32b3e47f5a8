#pragma once

#include "Classes/shop/market/MarketDialog.h"
#include "Classes/shop/market/MarketItemLayer.h"

/// The dialog that buys some pieces of a listing. Give it both inputs before pushing it.
class MarketBuyLayer final : public MarketDialog {
public:
    static MarketBuyLayer* create() { return createNode<MarketBuyLayer>(); }

    void setItemLayer(MarketItemLayer* layer) { itemLayer = layer; }
    void setMarket(ZqObjMarket* listing) { market = listing; }

private:
    void build() override;
    void confirm();
    void buy(int count);
    void onBought(ApiStatus status, const RecordList<ZqObjMarket>& markets);

    engine::EditBox* countBox = nullptr;
    Weak<MarketItemLayer> itemLayer;
    RefPtr<ZqObjMarket> market;
};

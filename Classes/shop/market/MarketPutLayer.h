#pragma once

#include "Classes/shop/market/MarketDialog.h"
#include "Classes/shop/market/MarketOpenLayer.h"

/// The dialog that puts some of a stack up for sale at a unit price. Give it both inputs before pushing it.
class MarketPutLayer final : public MarketDialog {
public:
    static MarketPutLayer* create() { return createNode<MarketPutLayer>(); }

    void setOpenLayer(MarketOpenLayer* layer) { openLayer = layer; }
    void setItem(ZqObjItem* stack) { item = stack; }

private:
    void build() override;
    void confirm();
    void putUp(int count, int price);
    void onPutUp(ApiStatus status);

    engine::EditBox* priceBox = nullptr;
    engine::EditBox* countBox = nullptr;
    Weak<MarketOpenLayer> openLayer;
    RefPtr<ZqObjItem> item;
};

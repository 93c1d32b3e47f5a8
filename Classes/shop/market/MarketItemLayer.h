#pragma once

#include "Classes/model/records/ZqObjItem.h"
#include "Classes/shop/market/MarketRowsScreen.h"

/// Every listing of one kind of item, to buy from.
class MarketItemLayer final : public MarketRowsScreen {
public:
    static MarketItemLayer* create() { return createNode<MarketItemLayer>(); }

    /// Call it before the screen enters.
    void setItem(ZqObjItem* kind) { item = kind; }

private:
    void start() override;
    std::string footerOf(const ZqObjMarket& market) const override { return market.sellerName; }
    void openListing(ZqObjMarket* market) override;

    RefPtr<ZqObjItem> item;
};

/*
 * Fills in the row screen's hooks: which listings to fetch, what each footer says and which dialog
 * a listing opens.
 */
#pragma once

#include "Classes/shop/market/MarketRowsScreen.h"

/// The player's own listings, to settle.
class MarketMyLayer final : public MarketRowsScreen {
public:
    static MarketMyLayer* create() { return createNode<MarketMyLayer>(); }

private:
    void start() override;
    std::string footerOf(const ZqObjMarket& market) const override;
    void openListing(ZqObjMarket* market) override;
};

/*
 * Fetches the listings of the chosen item and opens the buying dialog with this screen attached,
 * so it can reload the rows.
 */
#include "Classes/shop/market/MarketItemLayer.h"

#include "Classes/shop/market/MarketBuyLayer.h"

void MarketItemLayer::start() {
    addHistoryBackButton();
    if (item) ZqApiMarket::getMarket(item, showWhenFetched());
}

void MarketItemLayer::openListing(ZqObjMarket* market) {
    MarketBuyLayer* dialog = MarketBuyLayer::create();
    dialog->setItemLayer(this);
    dialog->setMarket(market);
    pushModal(dialog, z::Modal);
}

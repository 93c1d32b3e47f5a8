/*
 * Fetches the player's listings and opens the settling dialog, which gets this screen to reload
 * its rows.
 */
#include "Classes/shop/market/MarketMyLayer.h"

#include "Classes/shop/market/MarketCloseLayer.h"
#include "Classes/shop/market/MarketMenuLayer.h"

void MarketMyLayer::start() {
    addBackButtonTo<MarketMenuLayer>();
    ZqApiMarket::getMyItem(showWhenFetched());
}

std::string MarketMyLayer::footerOf(const ZqObjMarket& market) const {
    // The count put up at first, not what is left of it.
    return fmt::format("出品個数　{} 個", market.listedCount);
}

void MarketMyLayer::openListing(ZqObjMarket* market) {
    MarketCloseLayer* dialog = MarketCloseLayer::create();
    dialog->setMyLayer(this);
    dialog->setMarket(market);
    pushModal(dialog, z::Modal);
}

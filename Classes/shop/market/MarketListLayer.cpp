/*
 * Fetches the item kinds on sale under a loading overlay and shows them as a grid. The reply
 * rebuilds the grid whether or not it succeeded, and the overlay ends shortly after. Opening a
 * kind leads to its listings.
 */
#include "Classes/shop/market/MarketListLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/net/ZqApiMarket.h"
#include "Classes/shop/market/MarketItemLayer.h"
#include "Classes/shop/market/MarketMenuLayer.h"
#include "Classes/ui/MainScene.h"

bool MarketListLayer::init() {
    listSetting->countPrefix.clear();
    // Never absent, or the grid would show the player's own items as on sale.
    items.emplace();
    return MarketGridScreen::init();
}

void MarketListLayer::onEnterTrasition(Callback done) {
    addTitle("マーケットアイテム");
    addBackButtonTo<MarketMenuLayer>();
    scene->StartLoading();
    ZqApiMarket::getItem(
        whileAlive(this, [this](ApiStatus status, const RecordList<ZqObjItem>& kinds) { onFetched(status, kinds); }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void MarketListLayer::onFetched(ApiStatus status, const RecordList<ZqObjItem>& kinds) {
    if (status.ok()) {
        // orEmpty keeps items present even when the reply has no list. After a failure the earlier
        // items and selection stay.
        items = orEmpty(kinds);
        selectedItem = nullptr;
    }
    reloadListView();
    Zq::SetTimeOut(this, 0.12, [this] { scene->EndLoading(); });
}

void MarketListLayer::openItem(ZqObjItem* item) {
    scene->nextLayer<MarketItemLayer>()->setItem(item);
}

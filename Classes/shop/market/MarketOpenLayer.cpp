/*
 * Shows a grid of the player's items and opens the selected one in the dialog that puts it up for
 * sale.
 */
#include "Classes/shop/market/MarketOpenLayer.h"

#include "Classes/shop/market/MarketMenuLayer.h"
#include "Classes/shop/market/MarketPutLayer.h"

bool MarketOpenLayer::init() {
    listSetting->itemType = ItemListView::kTypeMaterial;
    return MarketGridScreen::init();
}

void MarketOpenLayer::onEnterTrasition(Callback done) {
    addTitle("アイテム出品");
    addBackButtonTo<MarketMenuLayer>();
    // No request comes first: items stays absent, so the grid lists the player's own.
    reloadListView();
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void MarketOpenLayer::openItem(ZqObjItem* item) {
    MarketPutLayer* dialog = MarketPutLayer::create();
    dialog->setOpenLayer(this);
    dialog->setItem(item);
    pushModal(dialog, z::Modal);
}

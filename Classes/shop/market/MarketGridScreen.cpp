/*
 * Rebuilds the item grid on demand and turns taps into selecting or opening.
 */
#include "Classes/shop/market/MarketGridScreen.h"

#include "Classes/model/ZqSound.h"

bool MarketGridScreen::init() {
    keepInHistory = true;
    return MainLayers::init();
}

void MarketGridScreen::reloadListView() {
    removeChildByTag(tag::Content);
    ItemListView* listView = ItemListView::create(listSetting);
    if (items) listView->setsetItem(*items);
    addGrid(listView->setSelectCallBack([this](Sprite*, ZqObjItem* item) { onSelect(item); }));
}

void MarketGridScreen::onSelect(ZqObjItem* item) {
    if (busy || !item) return;
    ZqSound::playSE(Se::Select);
    // Both taps must fall on the same item in a row: A, B, B opens B, while A, B, A only selects A
    // again.
    if (item == selectedItem.get()) return openItem(item);
    selectedItem = item;
}

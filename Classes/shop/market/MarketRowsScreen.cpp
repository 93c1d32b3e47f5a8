/*
 * Builds a column of market listings for subclasses that supply the request, the footer text and
 * the dialog to open. Entry lays out the title and the scroll view, then calls start(), whose
 * request takes its callback from showWhenFetched(). A successful reply passes through that
 * callback to reloadScrollView(), which sizes the list and adds the rows.
 */
#include "Classes/shop/market/MarketRowsScreen.h"

#include "Classes/model/Zq.h"
#include "Classes/ui/icon/ItemIcon.h"

namespace {

/// This many pieces or fewer are shown in pink.
constexpr int kFewLeft = 3;

void addPrice(Node* row, int price) {
    addLabel(row, "出品価格", {.size = 25, .align = Align::Left, .outline = {{40, 40, 20, 250}, 3}},
             at::centre(165, 35, 0).z(10));
    addLabel(row, Zq::toMoney(price) + "G", {.size = 33, .align = Align::Left, .color = {40, 40, 20}},
             at::centre(175, -5, 0).z(11));
}

void addStock(Node* row, int count) {
    addLabel(row, "残り", {.size = 26, .color = {30, 30, 30}}, at::centre(-100, 30, 1).z(12));
    const Color color = count <= kFewLeft ? Color{255, 180, 180} : kWhite;
    addLabel(row, std::to_string(count),
             {.size = 30, .color = color, .outline = {{50, 50, 50, 255}, 4}, .numerals = true},
             at::centre(-100, -15, 1).z(13));
}

}  // namespace

void MarketRowsScreen::onEnterTrasition(Callback done) {
    addTitle("出品中アイテム");
    addScrollView();
    // Comes after addScrollView(), because the reply to the request made here fills rows in that
    // view.
    start();
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void MarketRowsScreen::reloadScrollView(const RecordList<ZqObjMarket>& markets) {
    resetRows(std::ssize(orEmpty(markets)));
    for (int index = 0; ZqObjMarket * market : orEmpty(markets)) addRow(market, index++);
}

ZqApiMarket::ListingsReply MarketRowsScreen::showWhenFetched() {
    return underListLoading([this](ApiStatus status, const RecordList<ZqObjMarket>& markets) {
        // A failed reply leaves the rows as they were.
        if (status.ok()) reloadScrollView(markets);
    });
}

void MarketRowsScreen::addRow(ZqObjMarket* market, int index) {
    // The handler holds its own reference to the listing, so a tap still has a valid record after
    // the reply's list is gone.
    SpriteMenu* row = addRowButton("101.121.png", index,
                                   guarded(Se::Select, [this, market = RefPtr(market)] { openListing(market); }));
    addPrice(row, market->price);
    addStock(row, market->count);
    cascadeLook(addNode(row, ItemIcon::makeIconWithID(market->itemId), at::centre(78, 0, 0).z(14)));
    addLabel(row, footerOf(*market), {.size = 22}, at::bottom(0, 25).z(15));
}

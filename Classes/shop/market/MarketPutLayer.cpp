/*
 * Takes a count and a unit price for one owned item and puts it on the market. confirm reads both
 * boxes, refuses what is out of range and otherwise asks; putUp then sends the request under the
 * loading overlay. onPutUp closes the dialog on either outcome, which also ends the overlay.
 */
#include "Classes/shop/market/MarketPutLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiMarket.h"
#include "Classes/ui/MainScene.h"
#include "common/Prices.h"
#include "platform/widget/EditBox.h"

namespace {

constexpr const char* kTitle = "マーケット出品";

std::string failureText(ApiStatus status) {
    if (status != ApiStatus::TooManyListings) return "マーケットアイテムの出品に\n失敗しました。";
    return fmt::format(
        "マーケットに出品できる\n最大アイテム数は {} 個\nまでです。\n\n出品中のアイテムを\n清算してください。",
        common::kMaxListings);
}

}  // namespace

void MarketPutLayer::build() {
    if (!addItem("- アイテム出品 -", item->itemId, 300)) return;
    addItemLine(fmt::format("所持数 {} 個", item->count), 29, 255);
    addHeading("- 出品個数 -", 33, 150);
    countBox = addNumberBox(100, 2, 1, 80);
    addHeading("- 出品価格(単価) -", 33, 0);
    // Seven characters reach 9,999,999, and the box starts at the lowest price that confirm
    // accepts.
    priceBox = addNumberBox(250, 7, common::kMinListingPrice, -70);
    addActionButton("出 品", [this] { confirm(); });
}

void MarketPutLayer::confirm() {
    const int price = Zq::toNumeric(priceBox->getText());
    const int count = Zq::toNumeric(countBox->getText());
    if (count < 1 || count > item->count) return refuse(kTitle, "正しい出品個数を入力\nしてください。");
    // Both limits are themselves allowed. The price is per piece: 3 pieces at 200 are checked and
    // sent as 200, not 600.
    if (price < common::kMinListingPrice || price > common::kMaxListingPrice) {
        return refuse(kTitle,
                      fmt::format("出品価格(単価)は\n{}Gから{}Gの\n範囲で入力してください。",
                                  Zq::toMoney(common::kMinListingPrice), Zq::toMoney(common::kMaxListingPrice)));
    }
    ZqSound::playSE(Se::Select);
    ask(kTitle,
        fmt::format(
            "{}\n出品個数 {} 個\n\n出品価格\n{}G\n\n出品しますか？\n\n※手数料として精算時に\n売上から5%引かれます。",
            itemName, count, Zq::toMoney(price)),
        [this, count, price] { putUp(count, price); });
}

void MarketPutLayer::putUp(int count, int price) {
    ZqDataStore::getInstance()->raise(ZqDataStore::kMarketPutCount);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailyMarketPutCount);
    scene->StartLoading();
    ZqApiMarket::open(item, count, price, whileAlive(this, [this](ApiStatus status) { onPutUp(status); }));
}

void MarketPutLayer::onPutUp(ApiStatus status) {
    if (!status.ok()) {
        refuse(kTitle, failureText(status));
        // A failure reloads no grid, so the dialog closes at once instead of waiting.
        return finish();
    }
    tell(kTitle, "正常に出品が完了しました！");
    // Rebuilds the grid from the player's items before the delayed close, so the change is already
    // showing behind the dialog.
    if (openLayer) openLayer->reloadListView();
    finishSoon();
}

/*
 * Shows what a listing has earned so far and settles it once the player agrees. The figures in
 * build are worked out here from the listing, while the sum told after settling comes from the
 * reply. Whatever the status, the reply ends in finishSoon, which also lifts the loading overlay.
 */
#include "Classes/shop/market/MarketCloseLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "common/Prices.h"

namespace {

constexpr const char* kTitle = "出品アイテム清算";
constexpr Color kEarningsColor{255, 230, 230};

}  // namespace

void MarketCloseLayer::build() {
    if (!addItem("- 出品中アイテム -", market->itemId, 340)) return;
    // Sold pieces times unit price: 10 listed with 4 left at 500 gives 6 times 500, or 3000. The
    // fee below is taken from this same sum.
    const int sales = static_cast<int>((1LL * market->listedCount - market->count) * market->price);
    addItemLine(fmt::format("残り {} 個", market->count), 27, 300);
    addItemLine(fmt::format("売上 {}G", Zq::toMoney(sales)), 29, 240, kEarningsColor);
    addItemLine(fmt::format("手数料 -{}G", Zq::toMoney(common::marketFee(sales))), 29, 200, kEarningsColor);
    addUnitPrice(market->price, 110);
    addHeading("- 出品個数 -", 33, -40);
    addText(market->listedCount.asString(), {.size = 28, .color = kFigureColor}, partAt(0, -100));
    addActionButton("清 算", [this] { confirm(); });
}

void MarketCloseLayer::confirm() {
    ZqSound::playSE(Se::Select);
    ask(kTitle, "このアイテムを清算しますか？\n\n売れ残ったアイテムは\n返品されます。", [this] { settle(); });
}

void MarketCloseLayer::settle() {
    const auto onReply = [this](ApiStatus status, int paid, const RecordList<ZqObjMarket>& remaining) {
        if (status.ok()) {
            scene->updateHeader();
            tell(kTitle, fmt::format("清算が完了しました！\n\n清算後\n{}G", Zq::toMoney(paid)));
        }
        if (remaining && myLayer) myLayer->reloadScrollView(remaining);
        finishSoon();
    };
    scene->StartLoading();
    ZqApiMarket::close(market, whileAlive(this, onReply));
}

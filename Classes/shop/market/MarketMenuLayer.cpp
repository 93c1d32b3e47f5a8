/*
 * Builds the market menu, where each entry carries the rank it needs: 3 to buy, 5 to sell or
 * settle.
 */
#include "Classes/shop/market/MarketMenuLayer.h"

#include "Classes/model/ZqData.h"
#include "Classes/shop/market/MarketListLayer.h"
#include "Classes/shop/market/MarketMyLayer.h"
#include "Classes/shop/market/MarketOpenLayer.h"
#include "Classes/ui/MainScene.h"

namespace {

constexpr int kBuyingRank = 3;
constexpr int kSellingRank = 5;
constexpr int kReservedRows = 5;
constexpr const char* kHelpPage = "6bd89b477dc55a796c29283d3af79a8b";

}  // namespace

bool MarketMenuLayer::init() {
    screenId = ScreenId::Market;
    return MainLayers::init();
}

void MarketMenuLayer::onEnterTrasition(Callback done) {
    addTitle("マーケットメニュー");
    addMenu(
        {
            {"マーケットアイテム", [this] { scene->nextLayer<MarketListLayer>(); }, {}, kBuyingRank},
            {"アイテム出品", [this] { scene->nextLayer<MarketOpenLayer>(); }, "100.400.png", kSellingRank},
            {"出品中アイテム", [this] { scene->nextLayer<MarketMyLayer>(); }, "100.401.png", kSellingRank},
        },
        kReservedRows);
    // At rank 2 showHelpOnce is not called at all, so its one showing is still to come when the
    // player reaches rank 3 and can buy.
    if (ZqData::getInstance()->user->rank >= kBuyingRank) showHelpOnce(HelpPopup::Market, kHelpPage);
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

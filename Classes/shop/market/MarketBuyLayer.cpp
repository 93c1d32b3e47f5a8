/*
 * Lets the player choose how many pieces of a listing to buy. build fills the dialog, confirm
 * checks the count and the money and asks, buy sends the request, and onBought reports the outcome
 * and closes. The loading overlay raised in buy stays until the close, so success and failure must
 * both reach finishSoon.
 */
#include "Classes/shop/market/MarketBuyLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "platform/widget/EditBox.h"

namespace {

constexpr const char* kTitle = "マーケット購入";

const char* failureText(ApiStatus status) {
    switch (status) {
        case ApiStatus::OwnListing: return "自分が出品したアイテムは\n購入できません。";
        case ApiStatus::OutOfStock:
            return "指定個数の購入が\nできませんでした。\n\n購入中に在庫数が変動したか\n売り切れた可能性があります。";
        default: return "マーケットアイテムの購入に\n失敗しました。";
    }
}

}  // namespace

void MarketBuyLayer::build() {
    if (!addItem("- マーケット購入 -", market->itemId, 300)) return;
    addItemLine(fmt::format("残り {} 個", market->count), 29, 255);
    addUnitPrice(market->price, 150);
    addHeading("- 購入個数 -", 33, 0);
    // Two characters at most, so one purchase covers up to 99 pieces.
    countBox = addNumberBox(100, 2, 1, -70);
    addActionButton("購 入", [this] { confirm(); });
}

void MarketBuyLayer::confirm() {
    const int count = Zq::toNumeric(countBox->getText());
    if (count < 1 || count > market->count) return refuse(kTitle, "正しい購入個数を入力\nしてください。");
    // 1LL widens the product before it is formed: 30,000,000 times 99 is 2,970,000,000, beyond a
    // 32-bit int.
    const long long total = 1LL * market->price * count;
    if (ZqData::getInstance()->user->money < total) {
        return refuse(kTitle, fmt::format("所持金が不足しています。\n\n購入金額\n{}G", total));
    }
    ZqSound::playSE(Se::Select);
    // count travels with the question, so what is bought is what was confirmed, whatever the box
    // holds later.
    ask(kTitle,
        fmt::format("{}\n購入個数 {} 個\n\n購入金額\n{}G\n\n購入しますか？", itemName, count,
                    Zq::toMoney(std::to_string(total))),
        [this, count] { buy(count); });
}

void MarketBuyLayer::buy(int count) {
    ZqDataStore::getInstance()->raise(ZqDataStore::kMarketBuyCount);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailyMarketBuyCount);
    scene->StartLoading();
    const auto onReply = [this](ApiStatus status, const RecordList<ZqObjMarket>& left) { onBought(status, left); };
    ZqApiMarket::buy(market, count, whileAlive(this, onReply));
}

void MarketBuyLayer::onBought(ApiStatus status, const RecordList<ZqObjMarket>& markets) {
    if (status.ok()) {
        ZqSound::playSE(Se::Purchase);
        scene->updateHeader();
        tell(kTitle, "おめでとうございます！\n正常に購入が完了しました！");
    } else {
        refuse(kTitle, failureText(status));
    }
    // Runs on failure too, so a list that comes with an out-of-stock reply still replaces the old
    // rows. The screen behind is held weakly and may be gone.
    if (markets && itemLayer) itemLayer->reloadScrollView(markets);
    finishSoon();
}

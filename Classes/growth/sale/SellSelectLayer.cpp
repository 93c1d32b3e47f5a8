/*
 * Sells the ticked creatures in three steps: confirmSale adds up the price and asks, startSale
 * sends the request, and onSold reports and reloads the grid. The total and the count are fixed
 * when the question is asked and travel through the callbacks, so the amount reported is the one
 * the player agreed to.
 */
#include "Classes/growth/sale/SellSelectLayer.h"

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/ui/MainScene.h"
#include "common/Selections.h"

namespace {

constexpr const char* kTitle = "ヴァルノト売却";

}  // namespace

void SellSelectLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButtonTo<MobMenuLayer>();
    // Has to come before addTickGrid, which marks whatever is still in the list as selected.
    selection_.clear();
    addTickGrid(&selection_, common::kMaxCreaturesSold,
                [this] { tell("売却", "売却は1度に10体まで\n選択できます。"); });
    addConfirmButton("売却", guarded([this] { confirmSale(); }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void SellSelectLayer::confirmSale() {
    if (selection_.empty()) return refuse(kTitle, "売却するヴァルノトを\n選択してください。");

    ZqSound::playSE(Se::Decide);
    int total = 0;
    // A creature without a master entry adds nothing to the price.
    for (const ZqObjMob* creature : selection_) total += creature->master ? creature->master->getSellMoney() : 0;
    ask(kTitle,
        fmt::format("売却価格\n{} G\n\n売却するとヴァルノトは\n戻ってきません。\n\n本当によろしいですか？",
                    Zq::toMoney(total)),
        [this, total, count = static_cast<int>(selection_.size())] { startSale(total, count); });
}

void SellSelectLayer::startSale(int total, int count) {
    if (busy) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kMobSellCount, count);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailyMobSellCount, count);
    ZqApiMob::sell(selection_, underLoading([this, total](ApiStatus status) { onSold(total, status); }));
}

void SellSelectLayer::onSold(int total, ApiStatus status) {
    if (status.ok()) {
        ZqSound::playSE(Se::Purchase);
        scene->updateHeader();
        tell(kTitle, fmt::format("売却しました！\n\n{} G\n入手しました。", Zq::toMoney(total)));
    }
    // Done on failure as well: the reloaded grid starts with no ticks.
    selection_.clear();
    scene->refreshLayer();
}

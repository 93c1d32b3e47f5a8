/*
 * Sells packs of premium currency and resends receipts that are still pending. Entry requests the
 * products under the loading overlay; the reply builds the rows and then starts
 * restorePurchases(). A new purchase and a resent receipt both report to finishPurchase(), which
 * shows the result and ends the overlay. The purchase singleton holds a callback into this screen,
 * so leaving has to detach it.
 */
#include "Classes/shop/store/PointListLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiPurchase.h"
#include "Classes/shop/menu/ShopMenuLayer.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "common/Settings.h"

namespace {

constexpr const char* kTitle = "voz購入";
constexpr const char* kTermsPage = "7d674783027998ee7b1fc108fcce034e";
constexpr const char* kSellerPage = "ca2bdf2fdb56c1122ebe954d70230e7f";

using Status = ZqPurchaseClass::Status;

void recordPurchase(const ZqMstPurchase& product) {
    const auto& tokens = common::Settings::current().attributionEvents.purchase;
    // The attribution token is looked up by the pack's amount. A pack without one sends no event
    // but is still counted below.
    if (const auto token = tokens.find(product.amount); token != tokens.end()) {
        Zq::adjustEventTrack(token->second, product.priceYen);
    }
    ZqDataStore* counters = ZqDataStore::getInstance();
    // Adds up currency units, not purchases: a total of 300 and a pack of 120 give 420.
    counters->setData(ZqDataStore::kBuyPointCount, counters->getData(ZqDataStore::kBuyPointCount) + product.amount,
                      true);
}

std::string resultText(Status status) {
    // The enum's value doubles as the code shown to the player, such as 501 when the server did
    // not accept the receipt.
    const int code = status;
    switch (status) {
        case Status::Accepted: return "voz の購入が\n正常に完了しました！\n\nお買い上げ\nありがとうございます！";
        case Status::NotAccepted: return fmt::format("認証サーバにてエラーが\n発生しました。\n\n( {} )", code);
        default: return fmt::format("購入処理に失敗または\nキャンセルしました。\n\n( {} )", code);
    }
}

}  // namespace

void PointListLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButtonTo<ShopMenuLayer>();
    scene->StartLoading();
    ZqApiPurchase::get(whileAlive(this, [this](ApiStatus status, RecordList<ZqMstPurchase> products) {
        onProducts(status, std::move(products));
    }));
    addScrollView();
    addPageButton("voz\n利用規約", kTermsPage, -180);
    addPageButton("特定商取引法に\n基づく表示", kSellerPage, 180);
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void PointListLayer::onExit() {
    // The singleton outlives this screen, and its callback captures this. A receipt check under
    // way still completes, but no longer reports here.
    ZqPurchaseClass::getInstance()->detach();
    ListScreen::onExit();
}

void PointListLayer::addPageButton(const std::string& caption, const std::string& pageId, float x) {
    SpriteMenu* button = addButton(this, "100.033.png", guarded(Se::Select, [this, pageId] { showWebPage(pageId); }),
                                   at::bottom(x, 120).z(20));
    button->setCascadeOpacityEnabled(true);
    addLabel(button, caption, {.size = 27, .outline = {{180, 120, 120, 255}, 4}}, at::centre(0, 3));
    fadeInSafe(button, 0.4f);
}

void PointListLayer::onProducts(ApiStatus status, RecordList<ZqMstPurchase> products) {
    // A failed reply keeps whatever list there was, which on first entry is none. The steps below
    // run either way, so pending receipts are resent even when the products could not be fetched.
    if (status.ok()) products_ = std::move(products);
    reloadScrollView();
    Zq::SetTimeOut(this, 0.12, [this] {
        // Ends the overlay before restorePurchases(), which may raise it again for the resend; the
        // other order would take that one down.
        scene->EndLoading();
        restorePurchases();
    });
}

int PointListLayer::reloadScrollView() {
    // Cleared before the test for an empty list, so that no old rows remain when there are no
    // products.
    scrollView->removeAllChildren();
    const auto& products = orEmpty(products_);
    if (products.empty()) return 0;
    const int count = static_cast<int>(products.size());
    // The wider margin lets the last row scroll clear of the two page buttons.
    resetRows(count, {.margin = 643});
    for (int i = 0; i < count; ++i) _addRow(products[i], i);
    return count;
}

void PointListLayer::_addRow(ZqMstPurchase* product, int index) {
    Sprite* row = addRowPlate("101.121.png", index);
    addButton(row, "101.126.png", "購入", {.size = 36, .outline = {kBlueButtonOutline, 3}},
              guarded(Se::Decide, [this, product = RefPtr(product)] { buy(product); }),
              at::centre(-24, -2, 1).z(20).anchor(1, 0.5f));
    Sprite* gem = addSprite(row, "003.104.png", at::centre(78, 0, 0).z(13));
    gem->setRotation(45);
    gem->setScale(0.85f);
    addLabel(row, fmt::format("voz {}個", product->amount),
             {.size = 30, .align = Align::Left, .outline = {{40, 40, 20, 250}, 3}}, at::centre(190, 10, 0).z(10));
    addLabel(row, "価格  ¥" + Zq::toMoney(product->priceYen),
             {.size = 28, .color = {255, 240, 220}, .outline = {{70, 70, 30, 250}, 2}}, at::bottom(0, 24).z(11));
}

void PointListLayer::restorePurchases() {
    ZqNativeClass::addTransactionObserver();
    // Runs once for each receipt that was sent, so two resent receipts bring two calls of
    // finishPurchase().
    const auto onResult = [this](Status status, const ZqMstPurchase* product) { finishPurchase(status, product); };
    // With nothing pending, restore() returns false and drops the callback, so an overlay raised
    // then would have nothing to end it.
    if (ZqPurchaseClass::getInstance()->restore(onResult)) scene->StartLoading();
}

void PointListLayer::buy(ZqMstPurchase* product) {
    scene->StartLoading();
    ZqPurchaseClass::getInstance()->start(product, [this](Status status, ZqMstPurchase* bought) {
        // ZqPurchaseClass lets go of the product once this callback returns, so the delayed call
        // needs its own reference.
        Zq::SetTimeOut(this, 0.1, [this, status, bought = RefPtr(bought)] { finishPurchase(status, bought); });
    });
}

void PointListLayer::finishPurchase(Status status, const ZqMstPurchase* product) {
    if (status == Status::Accepted) {
        ZqSound::playSE(Se::Purchase);
        scene->updateHeader();
        // A resent receipt has no product, so it refreshes the header but adds nothing to the
        // counter or the attribution.
        if (product) recordPurchase(*product);
    }
    tell(kTitle, resultText(status));
    // Reached for every status, so a failed or cancelled purchase also releases the overlay that
    // buy() raised.
    scene->EndLoading();
}

/*
 * Shows the shop's four entries. Two of them lead to other screens; the stamina refill and the box
 * extension start here, each after checks that refuse with a message. A refill then goes from the
 * player's confirmation to the request, and its reply refreshes the header.
 */
#include "Classes/shop/menu/ShopMenuLayer.h"

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/shop/menu/BoxExtensionLayer.h"
#include "Classes/shop/menu/ShopItemListLayer.h"
#include "Classes/shop/store/PointListLayer.h"
#include "Classes/ui/MainScene.h"
#include "common/Prices.h"

namespace {

constexpr const char* kStaminaTitle = "スタミナ回復";

}  // namespace

bool ShopMenuLayer::init() {
    // Set before the base init runs, so that the base already sees which screen this is.
    screenId = ScreenId::Shop;
    return MainLayers::init();
}

void ShopMenuLayer::onEnterTrasition(Callback done) {
    const auto openStore = [this] { scene->nextLayer<PointListLayer>(); };
    // The item list needs its mode, so a finished layer is handed over instead of a type to
    // create.
    const auto openItems = [this] { scene->changeLayer(ShopItemListLayer::create(ShopItemListLayer::kPurchase)); };
    addTitle("ショップメニュー");
    addMenu({
        {"voz購入", openStore, "100.300.png"},
        {"アイテム購入", openItems, "100.301.png"},
        {kStaminaTitle, [this] { startStamina(); }, "100.302.png"},
        {BoxExtensionLayer::kTitle, [this] { startBoxExtension(); }, "100.303.png"},
    });
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void ShopMenuLayer::startStamina() {
    const ZqObjUser& user = *ZqData::getInstance()->user;
    if (user.premium < common::kStaminaPrice) {
        return refuse(kStaminaTitle, "vozが足りない為、\nスタミナの回復ができません。");
    }
    // Stamina above the maximum counts as full too: 50 of 50 and 60 of 50 are both refused.
    if (user.stamina >= user.getMaxStamina()) {
        return refuse(kStaminaTitle, "スタミナが既に最大値のため\n回復できません。");
    }
    ask(kStaminaTitle,
        fmt::format("vozを{}つ使用して、\nスタミナを全回復できます。\n\nスタミナを回復しますか？",
                    common::kStaminaPrice),
        [this] { refillStamina(); });
}

void ShopMenuLayer::refillStamina() {
    if (busy) return;
    ZqApiShop::buyStamina(underLoading([this](ApiStatus status) {
        if (!status.ok()) return;
        ZqSound::playSE(Se::Refill);
        tell(kStaminaTitle, "スタミナを全回復しました！");
        scene->updateHeader();
    }));
}

void ShopMenuLayer::startBoxExtension() {
    // Checked before opening, because the dialog starts with one step already chosen and would
    // offer a full box a size beyond the maximum.
    if (ZqData::getInstance()->user->boxSize >= common::kMaxBoxSize) {
        return refuse(BoxExtensionLayer::kTitle,
                      "現在ヴァルノトボックスが\n最大のため、\nボックスの拡張ができません。");
    }
    pushModal(BoxExtensionLayer::create(), z::Modal);
}

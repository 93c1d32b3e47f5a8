/*
 * Lets the player choose a number of box steps and pay for them in premium currency. The choice
 * lives in steps_ alone: the cost and the resulting size are computed from it, and the step
 * buttons change it and redraw the labels. Confirming checks the balance, asks the player and
 * sends the step count; a successful reply closes the dialog.
 */
#include "Classes/shop/menu/BoxExtensionLayer.h"

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "common/Prices.h"

namespace {

int boxSize() {
    return ZqData::getInstance()->user->boxSize;
}

}  // namespace

void BoxExtensionLayer::build() {
    addHeading(fmt::format("- ボックス拡張 -\n\nvoz {}個につき、\nヴァルノトボックスを{}個\n拡張できます。\n\n"
                           "最大{}個まで拡張できます。\n",
                           common::kBoxStepPrice, common::kBoxStepSlots, common::kMaxBoxSize),
               36, 400);
    addHeading("- 上限 -", 36, 150);
    addHeading("- 必要 -", 36, -50);
    addActionButton("拡 張", [this] { confirm(); });

    sizeLabel_ = addText("", {.size = 32}, partAt(0, 70, 41));
    minusButton_ = addStepButton("-", -250, -1);
    plusButton_ = addStepButton("+", 250, 1);

    // Untagged, so that it stays as it is while the rest of the dialog fades out.
    Sprite* gem = addSprite(this, "003.104.png", at::centre(-150, -130).z(42));
    gem->setRotation(45);
    gem->setScale(0.85f);
    fadeIn(gem);
    costLabel_ = addText("", {.size = 32}, partAt(50, -130, 42));

    // Needs both labels and both step buttons to exist, as it writes to all four. It also sets
    // which step buttons are enabled, which the fade below reads.
    refreshDisplay();
    // A safe fade ends by enabling its button, so it is only for one that may be pressed.
    for (SpriteMenu* button : {minusButton_, plusButton_}) button->getEnable() ? fadeInSafe(button) : fadeIn(button);
}

SpriteMenu* BoxExtensionLayer::addStepButton(const std::string& sign, float x, int change) {
    // No bounds are checked here; refreshDisplay() keeps them by disabling the button that would
    // go too far.
    const auto step = [this, change] {
        steps_ += change;
        refreshDisplay();
    };
    SpriteMenu* button = addButton(this, "100.037.png", sign, {.size = 45, .numerals = true}, guarded(Se::Select, step),
                                   partAt(x, 70, 41));
    button->setScale(0.7f);
    return button;
}

void BoxExtensionLayer::refreshDisplay() {
    sizeLabel_->setString(fmt::format("{}個 >> {}個", boxSize(), extendedSize()));
    costLabel_->setString(fmt::format("voz {} 個", cost()));
    // At least one step stays chosen, so the dialog does not offer an extension of nothing. If a
    // step were 5 slots and the maximum 100, a box of 90 would show 95 with plus enabled, then 100
    // with plus disabled.
    minusButton_->setEnable(steps_ > 1);
    plusButton_->setEnable(extendedSize() < common::kMaxBoxSize);
}

void BoxExtensionLayer::confirm() {
    if (ZqData::getInstance()->user->premium < cost()) {
        return refuse(kTitle, "vozが足りないため、\nボックスの拡張ができません。");
    }
    ask(kTitle,
        fmt::format("vozを{}個使用して\nヴァルノトボックスを\n{}個に拡張します。\n\nボックスを拡張しますか？", cost(),
                    extendedSize()),
        [this] { extend(); });
}

void BoxExtensionLayer::extend() {
    if (busy) return;
    const auto onReply = [this](ApiStatus status) {
        // After a failure the dialog stays open with the same steps chosen.
        if (!status.ok()) return;
        ZqSound::playSE(Se::Refill);
        tell(kTitle, fmt::format("ヴァルノトボックスを\n拡張しました！\n\n(現在ボックス：{}個)", boxSize()));
        scene->updateHeader();
        // The analytics know box extensions by this name.
        ZqNativeClass::setLogEventValue("buy_stamina", 0);
        onExitTrasition();
    };
    ZqApiShop::extraBox(steps_, underLoading(onReply));
}

int BoxExtensionLayer::cost() const {
    return steps_ * common::kBoxStepPrice;
}

int BoxExtensionLayer::extendedSize() const {
    return boxSize() + steps_ * common::kBoxStepSlots;
}

#include "platform/device/StoreSheet.h"

#include "platform/action/Actions.h"
#include "platform/render/SystemFont.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"

namespace engine {
namespace {

constexpr float kPanelHeight = 470;
constexpr double kSlideSeconds = 0.2;
constexpr Color kInk{40, 36, 56};

void addText(Node* parent, const std::string& text, const char* font, float size, Color color, float fromTop) {
    Label* label = parent->addChild(Label::create(text, font, size));
    label->setAlignment(Align::Center);
    label->setColor(color);
    label->setPositionTP(0, -fromTop, 0.5f);
}

}  // namespace

void StoreSheet::show(const std::string& productId, Answer answer) {
    Director::getInstance()->getOverlay()->addChild(createNode<StoreSheet>(productId, std::move(answer)));
}

StoreSheet::StoreSheet(const std::string& productId, Answer answer) : answer_(std::move(answer)) {
    swallowTouches();
    addChild(LayerColor::create({0, 0, 0, 0}))->runAction(act::fadeTo(kSlideSeconds, 130));

    panel_ = addChild(LayerColor::create({250, 249, 253, 255}, {getContentSize().width, kPanelHeight}));
    addText(panel_, "ローカルストア", kSystemBoldFont, 38, kInk, 60);
    addText(panel_, "商品：" + productId, kSystemFont, 26, {110, 106, 126}, 122);
    addText(panel_, "実際のお金は一切かかりません。\nこの商品を受け取りますか？", kSystemFont, 32, kInk, 222);
    addButton("キャンセル", {226, 224, 234, 255}, kInk, -320, false);
    addButton("購入する", {84, 62, 160, 255}, kWhite, 20, true);

    panel_->setPositionY(-kPanelHeight);
    panel_->runAction(act::seq(act::easeOut(act::moveTo(kSlideSeconds, {0, 0})), [this] { ready_ = true; }));
}

void StoreSheet::addButton(const std::string& caption, Rgba fill, Color ink, float x, bool buys) {
    Node* button = panel_->addChild(LayerColor::create(fill, {300, 92}));
    button->setPositionBP(x, 50, 0.5f);
    addText(button, caption, kSystemBoldFont, 32, ink, 46);
    const auto isOnButton = [button](const Touch& touch) { return button->containsWorldPoint(touch.location); };
    button->addTouchListener({.swallow = true, .began = isOnButton, .ended = [=, this](const Touch& touch) {
                                  if (ready_ && isOnButton(touch)) close(buys);
                              }});
}

void StoreSheet::close(bool bought) {
    ready_ = false;
    runAction(act::seq(act::on(panel_, act::moveTo(kSlideSeconds, {0, -kPanelHeight})), act::removeSelf()));
    answer_(bought);
}

}  // namespace engine

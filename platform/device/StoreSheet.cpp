/*
 * Builds a panel over the running scene and reports which of its two buttons was tapped. The
 * constructor creates the nodes and stores a closure for each text and button that places it;
 * layOut sizes the sheet and then runs those closures, once at the start and again whenever update
 * sees another visible size. The flag ready_ is true only between the end of the slide in and the
 * first accepted tap, which passes through close to the caller's answer.
 */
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

}  // namespace

void StoreSheet::show(const std::string& productId, Answer answer) {
    Director::getInstance()->getOverlay()->addChild(createNode<StoreSheet>(productId, std::move(answer)));
}

StoreSheet::StoreSheet(const std::string& productId, Answer answer) : answer_(std::move(answer)) {
    swallowTouches();
    shade_ = addChild(LayerColor::create({0, 0, 0, 0}));
    shade_->runAction(act::fadeTo(kSlideSeconds, 130));

    panel_ = addChild(LayerColor::create({250, 249, 253, 255}, {0, kPanelHeight}));
    addText(panel_, "ローカルストア", kSystemBoldFont, 38, kInk, 60);
    addText(panel_, "商品：" + productId, kSystemFont, 26, {110, 106, 126}, 122);
    addText(panel_, "実際のお金は一切かかりません。\nこの商品を受け取りますか？", kSystemFont, 32, kInk, 222);
    addButton("キャンセル", {226, 224, 234, 255}, kInk, -320, false);
    addButton("購入する", {84, 62, 160, 255}, kWhite, 20, true);
    layOut();
    // A phone's sheet spans its screen; this one keeps to the window's width as the window changes.
    scheduleUpdate();

    // Starts a full panel height, 470, below its resting place; taps count only once the slide has
    // ended.
    panel_->setPositionY(-kPanelHeight);
    panel_->runAction(act::seq(act::easeOut(act::moveTo(kSlideSeconds, {0, 0})), [this] { ready_ = true; }));
}

void StoreSheet::update(float /*seconds*/) {
    if (getContentSize() != Director::getInstance()->getVisibleSize()) layOut();
}

void StoreSheet::layOut() {
    const Size screen = Director::getInstance()->getVisibleSize();
    setContentSize(screen);
    shade_->setContentSize(screen);
    panel_->setContentSize({screen.width, kPanelHeight});
    for (const std::function<void()>& place : placements_) place();
}

void StoreSheet::addText(Node* parent, const std::string& text, const char* font, float size, Color color,
                         float fromTop) {
    Label* label = parent->addChild(Label::create(text, font, size));
    label->setAlignment(Align::Center);
    label->setColor(color);
    placements_.emplace_back([label, fromTop] { label->setPositionTP(0, -fromTop, 0.5f); });
}

void StoreSheet::addButton(const std::string& caption, Rgba fill, Color ink, float x, bool buys) {
    Node* button = panel_->addChild(LayerColor::create(fill, {300, 92}));
    placements_.emplace_back([button, x] { button->setPositionBP(x, 50, 0.5f); });
    addText(button, caption, kSystemBoldFont, 32, ink, 46);
    const auto isOnButton = [button](const Touch& touch) { return button->containsWorldPoint(touch.location); };
    button->addTouchListener({.swallow = true, .began = isOnButton, .ended = [=, this](const Touch& touch) {
                                  // The finger must also lift on the button, so sliding off it
                                  // before letting go cancels the tap.
                                  if (ready_ && isOnButton(touch)) close(buys);
                              }});
}

void StoreSheet::close(bool bought) {
    // Cleared first, so a second tap while the panel slides out cannot answer again.
    ready_ = false;
    // The sequence runs on the sheet and only its move is aimed at the panel, so removeSelf takes
    // away the whole sheet, shade included.
    runAction(act::seq(act::on(panel_, act::moveTo(kSlideSeconds, {0, -kPanelHeight})), act::removeSelf()));
    answer_(bought);
}

}  // namespace engine

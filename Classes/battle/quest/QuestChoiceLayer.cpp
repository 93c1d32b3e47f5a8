/*
 * Opens two cards over a dial and closes again on a choice or on a tap beside them. A subclass
 * calls showCards to build and start everything, and closeThen when a card leads on to another
 * screen. Both ways out go through onExitTrasition, which closes the dial along with the cards.
 */
#include "Classes/battle/quest/QuestChoiceLayer.h"

#include "Classes/model/ZqSound.h"
#include "Classes/ui/WiperObject.h"

namespace {

constexpr int kWiperTag = 50;
constexpr float kEntrySeconds = 0.2f;

}  // namespace

void QuestChoiceLayer::onEnter() {
    MainLayers::onEnter();
    addChild(LayerColor::create({0, 0, 0, 120}, getContentSize()), 1, kAutoFadeTag);
    const auto dismiss = [this](const Touch&) {
        // While a transition or another guarded step is busy, a tap beside the cards is swallowed
        // without effect.
        if (busy) return;
        ZqSound::playSE(Se::Back);
        onExitTrasition();
    };
    addTouchListener({.swallow = true, .ended = dismiss});
}

void QuestChoiceLayer::showCards(const Card& left, const Card& right) {
    addCard(left, -170);
    addCard(right, 170);
    addNode(this, WiperObject::create(), at::centre(0, -150).z(50).tag(kWiperTag))->actionOpen(0);
    MainLayers::onEnterTrasitionModal(kEntrySeconds);
}

void QuestChoiceLayer::addCard(const Card& card, float x) {
    SpriteMenu* button =
        addButton(this, card.picture, guarded(Se::Select, card.choose), at::centre(x, 135).z(20).tag(kAutoFadeTag));
    addLabel(button, card.caption, {.size = 46, .outline = card.outline}, at::top(0, -card.captionDepth));
    button->setOpacity(0);
    // The card starts at y 135 and settles 30 lower, at 105, within the time of the modal
    // transition.
    const Action entry = act::spawn(act::moveBy(kEntrySeconds, {0, -30}), act::fadeIn(kEntrySeconds));
    if (card.enabled) return button->runActionSafe(entry);
    button->setEnable(false);
    button->runAction(entry);
}

void QuestChoiceLayer::closeThen(std::function<void(MainScene*)> goOn) {
    // Stored before the exit starts, so that the exit finds it. The function is moved in and holds
    // its own captures.
    exitCallback = [goOn = std::move(goOn)](MainScene* hub, MainLayers*) { goOn(hub); };
    onExitTrasition();
}

void QuestChoiceLayer::onExitTrasition() {
    if (auto* wiper = getChildByTag<WiperObject>(kWiperTag)) wiper->actionClose();
    onExitTrasitionModal(0.15f);
}

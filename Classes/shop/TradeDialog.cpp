/*
 * Frames a modal dialog whose content a subclass supplies through build. Entering dims the
 * background, runs build and adds the back button; parts placed with partAt carry the tag that
 * lets them fade out on closing.
 */
#include "Classes/shop/TradeDialog.h"

#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"

namespace {

constexpr float kFadeSeconds = 0.2f;

}  // namespace

void TradeDialog::onEnter() {
    MainLayers::onEnter();
    swallowTouches();
}

void TradeDialog::onEnterTrasitionModal(float /*delay*/) {
    addDimmer(this, 200);
    build();
    const auto goBack = [this] {
        ZqSound::playSE(Se::Back);
        onExitTrasition();
    };
    fadeInSafe(addRedButton(this, "もどる", goBack, partAt(-180, -370)));
    MainLayers::onEnterTrasitionModal(kFadeSeconds);
}

void TradeDialog::onExitTrasition() {
    // Disabled before the fade starts, so a second tap during those 0.2 seconds can't close the
    // dialog again or repeat its action. Only direct children are reached, so buttons belong on
    // the dialog itself.
    for (Node* part : getChildren()) {
        if (auto* button = dynamic_cast<SpriteMenu*>(part)) button->setEnable(false, false);
    }
    onExitTrasitionModal(kFadeSeconds);
}

Place TradeDialog::partAt(float x, float y, int zOrder) {
    return at::centre(x, y).z(zOrder).tag(kAutoFadeTag);
}

Label* TradeDialog::addText(const std::string& text, const TextStyle& style, const Place& place) {
    Label* label = addLabel(this, text, style, place);
    fadeIn(label);
    return label;
}

void TradeDialog::addHeading(const std::string& text, float size, float y) {
    addText(text, {.size = size, .color = kHeadingColor}, partAt(0, y));
}

void TradeDialog::addActionButton(const std::string& caption, const Tap& tap) {
    fadeInSafe(addBlueButton(this, caption, tap, partAt(180, -370)));
}

/*
 * Gives the result pages their shared life cycle. onEnter() listens for taps and calls build(),
 * and taps are dropped until the page clears busy. leave() shuts off input, fades the tagged
 * children and removes the page.
 */
#include "Classes/battle/result/ResultPage.h"

#include "Classes/battle/result/BattleResult.h"
#include "Classes/ui/Motions.h"

void ResultPage::onEnter() {
    Layer::onEnter();
    if (!result) return;
    setContentSize(result->getContentSize());
    addTouchListener({.ended = [this](const Touch&) {
        if (!busy) onTap();
    }});
    build();
}

Action ResultPage::addHead(const std::string& title) {
    Sprite* plate = addSprite(this, "101.107.png", at::top(0, -100, 0).z(50).tag(kAutoFadeTag).anchor(0, 0.5f));
    plate->setFlippedX(true);
    plate->setCascadeOpacityEnabled(true);
    plate->setOpacity(0);
    addLabel(plate, title, {.size = 37, .outline = {kTitleOutline, 3}}, at::centre(-40, 0));
    return act::on(plate, act::fadeIn(kFadeSeconds));
}

void ResultPage::leave() {
    busy = true;
    removeTouchListeners();
    for (Node* node : getChildrenByTag(kAutoFadeTag)) fadeOut(node, kFadeSeconds);
    // This stops what is left of the page's own sequences, but not the fades, which run on the
    // children. It must come before the next line, or it would cancel the removal too.
    stopAllActions();
    runAction(act::seq(act::wait(kFadeSeconds), act::removeSelf()));
}

/*
 * Shows the party's icons over the battle and passes the chosen member to the caller's callback. A
 * choice and a touch elsewhere share one exit, which fades, answers if there is a choice, and
 * removes the overlay.
 */
#include "Classes/battle/input/BattleMobSelector.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"

BattleMobSelector* BattleMobSelector::create(BattleScene* scene, Callback chosen) {
    return createNode<BattleMobSelector>(scene, std::move(chosen));
}

BattleMobSelector::BattleMobSelector(BattleScene* scene, Callback chosen) : scene_(scene), chosen_(std::move(chosen)) {
    setContentSize(designSize());
}

void BattleMobSelector::onEnter() {
    Layer::onEnter();
    addUnderlay(this, 150);
    fadeIn(addLabel(this, "ヴァルノトを選択してください。", {.size = 32}, at::centre(0, 210).z(2)));
    int index = 0;
    for (ZqObjMember* member : scene_->getMember()) addChoice(member, index++);
    addTouchListener({.swallow = true, .ended = [this](const Touch&) { onExitTransition(); }});
}

void BattleMobSelector::addChoice(ZqObjMember* member, int index) {
    const auto choose = [this, member] {
        // The first choice stands: taps on other icons during the fade are ignored.
        if (choice_) return;
        choice_ = member;
        onExitTransition();
    };
    SpriteMenu* icon = MobIcon::makeIcon(member, choose, MobIconOption::NoLongTap | MobIconOption::FullSize);
    addNode(this, icon, at::centre(97.5f + 184.0f * index, 60, 0).z(5));
    // A fallen member keeps its place in the row but cannot be chosen.
    if (member->isAlive()) return fadeInSafe(icon);
    icon->setEnable(false);
    fadeIn(icon);
}

void BattleMobSelector::onExitTransition() {
    // The overlay runs the fades, because the release of a pressed icon stops that icon's actions.
    for (Node* child : getChildren()) runAction(act::on(child, act::fadeOut(0.2)));
    const auto answer = [this] {
        // Emptying the callback before it runs keeps a second exit from answering again. It also
        // lets the callback remove this overlay, as the input layer's does, without destroying the
        // function being run.
        if (choice_ && chosen_) std::exchange(chosen_, {})(choice_);
    };
    runAction(act::seq(act::wait(0.25), answer, act::removeSelf()));
}

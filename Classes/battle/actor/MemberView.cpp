/*
 * Draws one party member, first as a plain icon and, after addGauges, with an HP ring and an SP
 * number. Until then both gauge pointers are null, and the methods that use them check for it, so
 * the view also works in the lobby. The values live in the shared ZqObjMember; it has to be
 * changed first, and the matching method here then shows the new state. Motions of the icon are
 * relative and return to their start.
 */
#include "Classes/battle/actor/MemberView.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"
#include "platform/scene/ProgressBar.h"

namespace {

constexpr int kGlowTag = 120;
// About half of the full 255.
constexpr int kFallenOpacity = 128;
constexpr float kAttackerLift = 25;

// The ring's picture is only an arc at the bottom of the circle, which these percentages span.
constexpr float kRingEmpty = 37.5f;
// Full HP fills the ring to 37.5 + 24.5 = 62 percent, not to 100.
constexpr float kRingSpan = 24.5f;
// A ring percentage, not an HP one: (46 - 37.5) / 24.5 puts the danger colour at about 35 percent
// HP and below.
constexpr float kRingDanger = 46;

}  // namespace

MemberView::MemberView(ZqObjMember* member, Sprite* icon)
    : ActorView(*member, *icon), member_(member), iconButton(icon) {
    setAnchorPoint({0.5f, 0.5f});
    addNode(this, icon, at::centre().z(5));
}

// Meant to run once per view, as each call adds another set of gauges.
void MemberView::addGauges() {
    fadeIn(addSprite(this, "800.100.png", at::centre().z(20).tag(20)), 0.3f);

    hpRing = addNode(this, ProgressBar::create(kHpRingPicture, ProgressBar::Type::Radial), at::centre().z(21).tag(21));
    hpRing->setReversed(true);
    fadeIn(hpRing, 0.3f);
    // Needs hpRing, and gives the new ring its fill and colour at once.
    actionHpBar();

    spLabel = addLabel(this, member_->sp.asString(),
                       {.size = 30, .color = {230, 235, 250}, .outline = {{130, 125, 170, 230}, 5}, .numerals = true},
                       at::bottom(0, 25).z(25));
    fadeIn(spLabel, 0.4f);
}

void MemberView::hopIntoLobby(float delay) {
    // The view runs it, because a press on the icon stops the icon's own actions.
    const Action hop =
        act::spawn(act::jumpBy(0.15, {}, 10, 1), act::fadeTo(0.15, member_->isAlive() ? 244 : kFallenOpacity));
    // Hidden at once, so the icon does not show during its delay.
    iconButton->setOpacity(0);
    runAction(act::seq(act::wait(delay), act::on(iconButton, hop)));
}

// Shifts by a relative amount, so each call needs one endAttacker; an unmatched one leaves the
// icon 25 points off.
void MemberView::startAttacker() {
    iconButton->runAction(act::moveBy(0.1, {0, kAttackerLift}));
}

void MemberView::endAttacker() {
    iconButton->runAction(act::moveBy(0.1, {0, -kAttackerLift}));
}

void MemberView::actionHpBar() {
    if (!hpRing) return;
    removeChildByTagAll(kFloatingTag);
    // A fallen member's ring is set to a true 0, below the arc's start. The view is dimmed, and
    // the glow goes, since actionSpec does nothing for the fallen.
    if (!member_->isAlive()) {
        hpRing->setPercentage(0);
        setOpacity(kFallenOpacity);
        resetBuffs();
        iconButton->removeChildByTag(kGlowTag);
        return;
    }
    // Half HP gives 37.5 + 12.25 = 49.75, still in the healthy colour.
    const float percentage = kRingEmpty + kRingSpan * member_->getHpRatio();
    hpRing->setPercentage(percentage);
    hpRing->setColor(percentage <= kRingDanger ? kDangerColor : kHealthyColor);
    setOpacity(255);
}

// The text is swapped while the label is invisible, and the SP is read at that moment, not at the
// call.
void MemberView::actionSpText() {
    if (!spLabel) return;
    spLabel->runAction(act::seq(
        act::spawn(act::easeOut(act::moveBy(0.2, {0, 30})), act::fadeOut(0.2)),
        [this] { spLabel->setString(member_->sp.asString()); },
        act::spawn(act::easeOut(act::moveBy(0.2, {0, -30})), act::fadeIn(0.2))));
}

// Keeps the glow in step with the points: below 100 percent it is removed, and from 100 on it is
// added once. The check for an existing glow stops a second one from being stacked on it.
void MemberView::actionSpec() {
    if (!member_->isAlive()) return;
    if (member_->getSpecPercent() < 100) return iconButton->removeChildByTag(kGlowTag);
    if (iconButton->getChildByTag(kGlowTag)) return;
    // A copy of the icon's present picture; each pulse swells it to 1.3 while it fades, then rests
    // for 1.5 seconds.
    Sprite* glow = addNode(iconButton, Sprite::createWithFrame(iconButton->getSpriteFrame()),
                           at::centre().z(kGlowTag).tag(kGlowTag));
    glow->setBlend(Blend::Additive);
    glow->runAction(act::forever(act::seq(act::spawn(act::scaleTo(0.01, 1), act::fadeIn(0.01)),
                                          act::spawn(act::scaleTo(0.2, 1.3f), act::fadeOut(0.2)), act::wait(1.5))));
}

void MemberView::resetBuffs() {
    showBuffIcons(this, at::bottom(-60, 40));
}

void MemberView::actionDamageIcon() {
    addEffect(kMemberHit);
    iconButton->runAction(
        act::seq(act::backOut(act::moveBy(0.2, {0, -10})), act::wait(0.1), act::moveBy(0.2, {0, 10})));
    ZqSound::playSE(Se::MemberHit);
}

void MemberView::setDamageText(Node* layer, int amount) const {
    if (amount == 0) return;
    Label* number = makeLabel(std::to_string(std::llabs(amount)), amountStyle(amount, 33, {250, 220, 215}, 6));
    layer->addChild(number, kFloatingTag, kFloatingTag);
    // Starts at the icon's upper edge. The view's position is used as it is, so `layer` must share
    // the coordinates of the view's parent.
    number->setPosition(getPosition() + Vec2{0, iconButton->getContentSize().height / 2});
    number->setOpacity(0);
    number->runAction(act::seq(act::spawn(act::jumpBy(0.4, {}, 30, 2), act::fadeIn(0.3)), act::wait(0.5),
                               act::spawn(act::moveBy(0.1, {0, -30}), act::fadeOut(0.1)), act::removeSelf()));
}

void MemberView::actionEmo(BattleScene* scene, int number) {
    // Valid numbers run from 0 to kEmoteCount - 1; others are ignored. Number 7 shows 800.207.png.
    if (number < 0 || number >= kEmoteCount) return;
    const auto spring = [](float x, float y) { return act::backOut(act::scaleTo(0.2, x, y)); };
    // Unlocks the emote panel only for the player's own emote, and only if the panel is still
    // waiting in that mode. Another member's emote, or a panel that has since changed, is left
    // alone.
    const auto freePanel = [this, scene] {
        BattleInputLayer* panel = scene->getInputLayer();
        const bool own = member_.get() == scene->getMe();
        if (own && panel->getMode() == BattleInputLayer::Mode::Emote && panel->getWait()) panel->setWait(false);
    };
    Sprite* emote =
        addSprite(this, fmt::format("800.2{:02}.png", number), at::centre(0, 140).z(kFloatingTag).tag(kFloatingTag));
    emote->setOpacity(0);
    emote->runAction(act::seq(
        act::spawn(act::fadeIn(0.2), act::jumpBy(0.2, {0, 10}, 40, 1), spring(0.8f, 1.7f)),
        [] { ZqSound::playSE(Se::Hop); }, spring(1.1f, 0.9f), spring(0.9f, 1.1f), spring(1, 1),
        act::spawn(act::fadeOut(0.15), act::moveBy(0.15, {0, -50})), freePanel, act::removeSelf()));
}

// The view stays in place, greyed, so the order of the party's views does not change.
void MemberView::setDisconnect() {
    iconButton->setColor({150, 150, 150});
    member_->active = false;
}

// The member is revived first, because the ring and the SP number are redrawn from its values.
void MemberView::setReborn() {
    member_->setReborn();
    actionHpBar();
    if (spLabel) spLabel->setString(member_->sp.asString());
}

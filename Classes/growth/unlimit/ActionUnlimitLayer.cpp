#include "Classes/growth/unlimit/ActionUnlimitLayer.h"

#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/icon/ItemIcon.h"

namespace {

constexpr double kSecondsBetweenItems = 0.2;
constexpr double kSecondsToHit = 0.65;

}  // namespace

void ActionUnlimitLayer::onEnterTrasitionModal(float /*delay*/) {
    beginTimeline([this] { startUnlimit(); });
}

// Only a tap in the instant before the animation gets here. The screen below must still catch up, or its steps would
// be counted again on top of the new limit.
void ActionUnlimitLayer::onTap() {
    if (owner_) owner_->finishUnlimit();
    onExitTrasition();
}

void ActionUnlimitLayer::startUnlimit() {
    Node* statusIcon = owner_ ? owner_->getStatusIcon() : nullptr;
    if (!statusIcon) return onExitTrasition();
    target_ = convertToNodeSpace(statusIcon->getParent()->convertToWorldSpace(statusIcon->getPosition()));
    for (int index = 0; index < steps_; ++index) throwItem(index, statusIcon);

    const double lastHit = (steps_ - 1) * kSecondsBetweenItems + kSecondsToHit;
    runAction(act::seq(
        act::wait(lastHit + 0.35), [this] { flash(); }, act::wait(0.9), [this] { announce(); }));
}

void ActionUnlimitLayer::throwItem(int index, Node* statusIcon) {
    Sprite* icon = addUnseen(ItemIcon::makeIconWithID(item_->id), at::centre(0, -100).z(10), kIconScale);
    const auto hit = [statusIcon = RefPtr(statusIcon)] {
        bump(statusIcon, act::seq(act::bounceOut(act::scaleTo(0.2, 0.9f)), act::backOut(act::scaleTo(0.1, 1))));
    };
    const Action appear = act::spawn(act::fadeIn(0.2), act::backOut(act::scaleTo(0.2, 1.7f)));
    const Action jump = act::spawn(act::fadeOut(0.25), act::jumpTo(0.2, target_, 280, 1));
    icon->runAction(act::seq(act::wait(kSecondsBetweenItems * index), appear, act::wait(0.2), sound(Se::Absorb), jump,
                             hit, act::removeSelf()));
}

void ActionUnlimitLayer::flash() {
    ZqSound::playSE(Se::Flash);
    Sprite* light = addRing(at::bottom(target_.x, target_.y, 0).z(11), 0.55f, 255);
    light->runAction(act::seq(act::spawn(act::fadeOut(0.15), act::scaleTo(0.15, 1.5f)), act::removeSelf()));
    if (owner_) owner_->finishUnlimit();
}

void ActionUnlimitLayer::announce() {
    if (!owner_) return onExitTrasition();
    ZqSound::playSE(Se::Success);
    const ZqObjMob& creature = *owner_->getBaseMob();
    tell(UnlimitMobLayer::kTitle,
         fmt::format("レベル上限を解放しました！\n\n{}レベル上限 Lv.{}", growth::nameLine(creature),
                     creature.getMaxLevel()),
         [this] { onExitTrasition(); });
}

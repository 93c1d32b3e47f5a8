/*
 * Fills one page of the unit confirmation with tappable creature icons, the unit first and the
 * guest after it. onEnter() builds the page, and each icon goes through addCreature() and
 * addToSlot(), so position, z order and tag all follow from the slot number. The guest comes from
 * the owner, whose getGuest() caps its level for this page's unit. The owner's busy flag blocks
 * taps.
 */
#include "Classes/battle/quest/QuestUnitSubLayer.h"

#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"
#include "common/Growth.h"

namespace {

// The guest takes the slot after the last unit slot, in co-op too, where only slot 0 is filled
// before it.
constexpr int kGuestSlot = common::kUnitSize;
constexpr int kFirstSlotTag = 30;
/// The tag of the level caption within a creature's icon.
constexpr int kCaptionTag = 30;

}  // namespace

QuestUnitSubLayer* QuestUnitSubLayer::create(QuestUnitSelectLayer* owner, const RefVector<ZqObjMob>& unit) {
    return createNode<QuestUnitSubLayer>(owner, unit);
}

void QuestUnitSubLayer::onEnter() {
    Layer::onEnter();
    setCascadeOpacityEnabled(true);
    const int slots = ZqData::getInstance()->questMode == QuestMode::Multi ? 1 : common::kUnitSize;
    for (int slot = 0; slot < slots; ++slot) {
        if (slot < std::ssize(unit_)) {
            // The tap handler looks the creature up by slot when it runs, so unit_ must keep its
            // order while the page lives.
            addCreature(unit_[slot], slot, [this, slot] { MobStatusLayer::showOnHub(unit_[slot]); });
        } else {
            addToSlot(MobIcon::makeNullIcon(), slot);
        }
    }
    addGuest();
}

void QuestUnitSubLayer::addGuest() {
    // Call getGuest() before reading the level below, since it sets the cap on a record that other
    // pages share.
    ZqObjFriend* guest = owner_->getGuest(&unit_);
    if (!guest) return;
    const Node* icon = addCreature(guest, kGuestSlot, [this] {
        // The guest is fetched again at the tap because another page may have capped the shared
        // record for its own unit since.
        owner_->scene->pushModalLayer(MobStatusLayer::create(owner_->getGuest(&unit_)), z::Detail);
    });
    if (!icon || guest->level == owner_->getGuestLevel()) return;
    // The caption is tinted only when the cap has changed the guest's level.
    if (Node* caption = icon->getChildByTag(kCaptionTag)) caption->setColor({140, 150, 200});
}

Node* QuestUnitSubLayer::addCreature(ZqObjMob* creature, int slot, std::function<void()> showDetail) {
    const auto tap = [this, showDetail = std::move(showDetail)] {
        if (owner_->busy) return;
        ZqSound::playSE(Se::Select);
        showDetail();
    };
    SpriteMenu* icon = MobIcon::makeIcon(creature, tap, MobIconOption::Level | MobIconOption::NoLongTap);
    // Touches pass on through the icon, so that a swipe which begins on it can still reach the
    // pager.
    if (icon) icon->setSwallowTouch(false);
    return addToSlot(icon, slot);
}

Node* QuestUnitSubLayer::addToSlot(Node* icon, int slot) {
    const int order = kFirstSlotTag + slot;
    // Slots are 152 apart: slot 0 lies at x = -228 and slot 2 at 152 * 2 - 228 = 76.
    return addNode(this, icon, at::centre(152 * static_cast<float>(slot) - 228, -279).z(order).tag(order));
}

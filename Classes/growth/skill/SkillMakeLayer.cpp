/*
 * Collects options for a base item, asks about the price, has the server make the skill and then
 * plays the cut-scene. Options are borrowed: choosing one lowers its stack's count at once, and
 * options_ records what is still to be given back. Leaving the screen returns whatever options_
 * holds, while a successful reply empties it first. Option n is drawn on button n of slots_, so
 * the two lists must stay in step.
 */
#include "Classes/growth/skill/SkillMakeLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/growth/skill/ActionSkillLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiSkill.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/icon/ItemIcon.h"
#include "common/Prices.h"
#include "common/Selections.h"

namespace {

constexpr const char* kTitle = "スキル作成";

// Does nothing for a null cell or one without a count label, so callers can pass the result of a
// lookup unchecked.
void showCount(const Node* cell, const ZqObjItem& item) {
    Label* label = cell ? cell->getChildByTag<Label>(ItemListView::kCountTag) : nullptr;
    if (label) label->setString(fmt::format("x{}", item.count));
}

std::string itemLine(const ZqObjItem& item) {
    const ZqMstItem* master = ZqMaster::getInstance()->getItemWithIID(item.itemId);
    return master ? fmt::format("「{}」\n", master->name) : "";
}

}  // namespace

SkillMakeLayer::SkillMakeLayer() {
    keepInHistory = true;
    setting_->showDetail = false;
}

void SkillMakeLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButton([this] {
        baseItem_ = nullptr;
        scene->backLayer(1);
    });
    // Reads baseItem_ without a check, so setBaseItem must have been called before the screen
    // enters.
    addRecipePanel();
    grid_ = ItemListView::create(setting_)->setSelectCallBack([this](Sprite* cell, ZqObjItem* item) {
        if (busy) return;
        ZqSound::playSE(Se::Select);
        _addOptionItem(cell, item);
    });
    addGrid(grid_);
    grid_->setPositionY(-50);
    growth::addGridButton(this, "スタート", guarded([this] { confirmMaking(); }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void SkillMakeLayer::onExitTrasition(Callback done) {
    // Besides returning the counts, this empties slots_. addRecipePanel appends to it, so on a
    // second entry old buttons would otherwise hold the first places.
    _clearOptionItem();
    GridScreen::onExitTrasition(std::move(done));
}

void SkillMakeLayer::addRecipePanel() {
    Sprite* panel = addSprite(this, "101.112.png", at::top(0, -60).z(20).tag(kAutoFadeTag).anchor(0.5f, 1));
    panel->setCascadeOpacityEnabled(true);
    addNode(panel, ItemIcon::makeIconWithID(baseItem_->itemId), at::centre(145, 0, 0).z(1));
    // Slot 0 sits at x 380, slot 1 at 525 and slot 2 at 670. The number of buttons made here is
    // also the limit that _addOptionItem keeps.
    for (int slot = 0; slot < common::kMaxRecipeOptions; ++slot) {
        slots_.push_back(addButton(panel, "101.113.png", guarded(Se::Select, [this, slot] { _removeOptionItem(slot); }),
                                   at::centre(380 + 145 * slot, 0, 0).z(11 + slot)));
    }
}

void SkillMakeLayer::_addOptionItem(Sprite* cell, ZqObjItem* item) {
    // A stack at 0 is turned away, so borrowing can't make a count negative. The same stack may be
    // chosen again while it lasts.
    if (!item || item->count <= 0 || options_.size() >= slots_.size()) return;
    // Blocks further taps while the icon pops in. The last step of the animation clears it, so
    // that animation has to run to its end.
    busy = true;
    options_.emplace_back(item);
    item->count -= 1;
    showCount(cell, *item);

    Sprite* icon = showOption(options_.size() - 1);
    icon->setScale(0);
    icon->runAction(act::seq(act::backOut(act::scaleTo(0.2, kIconScale)), [this] { busy = false; }));
}

void SkillMakeLayer::_removeOptionItem(size_t slot) {
    if (slot >= options_.size()) return;
    // A counted copy, because the erase below drops the list's reference and the item is still
    // needed after it.
    const RefPtr<ZqObjItem> item = options_[slot];
    item->count += 1;
    options_.erase(std::find(options_.begin(), options_.end(), item));
    showCount(grid_->getIconWithItem(item), *item);

    // Options behind the removed one move up, so the slots are emptied and redrawn from the list.
    // With A and B chosen, removing slot 0 draws B on slot 0 and leaves slot 1 empty.
    for (SpriteMenu* button : slots_) button->removeAllChildren();
    for (size_t filled = 0; filled < options_.size(); ++filled) showOption(filled);
}

void SkillMakeLayer::_clearOptionItem() {
    // The exchange leaves the member empty before the loop starts, so a second call finds nothing
    // and no count is given back twice.
    for (ZqObjItem* item : std::exchange(options_, {})) item->count += 1;
    for (SpriteMenu* button : std::exchange(slots_, {})) button->removeAllChildren();
}

Sprite* SkillMakeLayer::showOption(size_t slot) {
    return addNode(slots_[slot], ItemIcon::makeIconWithID(options_[slot]->itemId), at::centre());
}

void SkillMakeLayer::confirmMaking() {
    // The price follows from the base item's rarity alone; options don't change it, and none are
    // required. Money equal to the cost is enough.
    const int cost = common::skillMakingCost(baseMaster()->rarity);
    if (ZqData::getInstance()->user->money < cost) return refuse(kTitle, "ゴールドが不足しています。");

    ZqSound::playSE(Se::Decide);
    std::string question = itemLine(*baseItem_);
    for (const ZqObjItem* option : options_) question += itemLine(*option);
    question += fmt::format("\n{}G必要です。\n\n上記を使用して\nスキルを作成しますか？", Zq::toMoney(cost));
    ask(kTitle, question, [this] { startMakeSkill(); });
}

void SkillMakeLayer::startMakeSkill() {
    // The answer to the question comes later than the tap on the button, so busy is tested again
    // here.
    if (busy) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kSkillMakeCount);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailySkillMakeCount);
    // On a failed status options_ stays filled, so the picks remain on screen and can still be
    // returned.
    ZqApiSkill::make(baseItem_, options_, underLoading([this](ApiStatus status, ZqObjSkill* skill) {
                         if (status.ok()) onSkillMade(skill);
                     }));
}

void SkillMakeLayer::onSkillMade(ZqObjSkill* skill) {
    // The reply has set the counts, so these must not be given back.
    RefVector<ZqObjItem> used = std::exchange(options_, {});
    if (!skill) return continueMaking();
    // The cut-scene takes over the used options. Its closing callback is bound to this layer's
    // lifetime, since it calls a method on it.
    pushModal(
        ActionSkillLayer::create(baseMaster(), std::move(used), skill, whileAlive(this, [this] { continueMaking(); })),
        z::CutScene);
    ZqNativeClass::setLogEventValue("skill_make", skill->skillId);
}

void SkillMakeLayer::continueMaking() {
    // Asks the player's data rather than baseItem_, which stays alive here even when its stack has
    // left the data. A missing stack and a count of 0 both lead back.
    const ZqObjItem* stack = ZqData::getInstance()->getItemWithID(baseItem_->itemId);
    if (stack && stack->count > 0) {
        scene->refreshLayer();
    } else {
        scene->backLayer(1);
    }
}

const ZqMstItem* SkillMakeLayer::baseMaster() const {
    return ZqMaster::getInstance()->getItemWithIID(baseItem_->itemId);
}

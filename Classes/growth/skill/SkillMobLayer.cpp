/*
 * Shows a creature's skill slots and has the server upgrade or delete a skill. Buttons are not
 * updated in place: a successful reply replaces creature_, and refreshSkillPanel rebuilds them
 * from it. Both changes take two steps, a question and then a request, with the skill id carried
 * from one to the other. setMob must come before entry, or only the title and back button appear.
 */
#include "Classes/growth/skill/SkillMobLayer.h"

#include <algorithm>

#include "Classes/growth/detail/MobPlates.h"
#include "Classes/growth/skill/SkillSetSelectLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/list/SkillDetailLayer.h"

namespace {

constexpr const char* kUpgradeTitle = "スキル強化";
constexpr const char* kForgetTitle = "スキル削除";
constexpr int kMostSlots = 4;
constexpr int kPanelTag = 50;

void growIn(SpriteMenu* button) {
    button->setScale(0.5f);
    button->runActionSafe(act::backOut(act::scaleTo(0.3, 1)));
}

}  // namespace

void SkillMobLayer::onEnterTrasition(Callback done) {
    addTitle("スキルセット");
    addBackButton([this] {
        creature_ = nullptr;
        scene->backLayer(1);
    });
    if (!creature_) return MainLayers::onEnterTrasition(std::move(done));

    addStage(creature_, 30, 40);
    refreshSkillPanel();
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void SkillMobLayer::refreshSkillPanel() {
    // The back button clears creature_, so a refresh after that has nothing to draw.
    if (!creature_) return;
    removeChildByTag(kPanelTag);
    // This button hangs on the screen, not on the panel, so removing the panel doesn't take it
    // along. The weak pointer skips the step when the button no longer exists.
    if (learnableButton_) learnableButton_->removeFromParent();
    Layer* panel = addChild(Layer::create(), 50, kPanelTag);
    panel->setContentSize(getContentSize());
    if (!creature_->master) return;

    const int slots = creature_->master->skillSlots;
    // A creature with 3 slots and 2 skills gets two filled buttons and an empty one. With 3 skills
    // no empty slot is left to open the choice, so the learnable button is added as another way
    // in.
    for (int index = 0; index < std::min(slots, kMostSlots); ++index) addSlot(panel, index);
    if (std::ssize(creature_->skills) >= slots) addLearnableButton();
}

void SkillMobLayer::addSlot(Node* panel, int index) {
    // Null stands for an empty slot. The counted copy goes into the tap's closure, so the record
    // outlives a reply that replaces the creature's list.
    const RefPtr<ZqObjMobSkill> slot = index < std::ssize(creature_->skills) ? creature_->skills[index] : nullptr;
    const auto open = [this, slot] {
        if (!slot) return openSkillChoice();
        pushModal(SkillDetailLayer::create(this, slot), SkillDetailLayer::kZOrder);
    };
    // Slots fill two columns, row by row: 0 at (-190, 230), 1 at (190, 230), 2 at (-190, 80) and 3
    // at (190, 80).
    SpriteMenu* button = addButton(panel, "101.110.png", guarded(Se::Select, open),
                                   at::bottom(index % 2 == 0 ? -190 : 190, index < 2 ? 230 : 80).z(10 + index));
    if (slot) mobPlates::fillSkillSlot(button, slot, 25);
    growIn(button);
}

void SkillMobLayer::addLearnableButton() {
    SpriteMenu* button =
        addButton(this, "101.108.png", "習得可能\nスキル", {.size = 28, .outline = {{80, 40, 120, 255}, 4}},
                  guarded(Se::Select, [this] { openSkillChoice(); }),
                  at::bottom(-10, 400, 1).z(40).tag(kAutoFadeTag).anchor(1, 0.5f));
    button->setCascadeOpacityEnabled(true);
    growIn(button);
    learnableButton_ = button;
}

void SkillMobLayer::openSkillChoice() {
    scene->nextLayer<SkillSetSelectLayer>()->setMob(creature_);
}

void SkillMobLayer::startUpdateSkill(ZqObjMobSkill* slot) {
    // The question is answered later, so its closure takes the id by value instead of the raw slot
    // pointer.
    const int skillId = slot->skillId;
    const ZqObjSkill* stack = ZqData::getInstance()->getSkillWithID(skillId);
    // An upgrade uses up one skill of the same id from the player's stock, so an empty stock ends
    // here. With 3 in stock the question shows 3 going to 2.
    if (!stack || stack->count <= 0) return refuse(kUpgradeTitle, "同じスキルを持っていないため\n強化できません。");

    ZqSound::playSE(Se::Decide);
    ask(kUpgradeTitle,
        fmt::format("スキルアイテム\n\n「{}」\n( {}個 >> {}個 )\n\nを１個消費して\n強化しますか？",
                    stack->master ? stack->master->name : "", stack->count, stack->count - 1),
        [this, skillId] { sendUpgrade(skillId); });
}

void SkillMobLayer::sendUpgrade(int skillId) {
    if (busy) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kSkillLevelupCount);
    ZqApiMob::updateSkill(creature_, skillId, underLoading([this](ApiStatus status, ZqObjMob* creature) {
                              if (!status.ok()) return;
                              // Must come before the refresh, which reads creature_; the other way
                              // round the panel would show the state from before the upgrade.
                              creature_ = creature;
                              refreshSkillPanel();
                              ZqSound::playSE(Se::Success);
                              tell(kUpgradeTitle, "スキルが\nレベルアップしました！");
                          }));
}

void SkillMobLayer::startDeleteSkill(ZqObjMobSkill* slot) {
    const int skillId = slot->skillId;
    const ZqMstSkill* skill = ZqMaster::getInstance()->getSkillWithSID(skillId);
    // The question needs the name from the master data, so for an unknown skill it is not asked.
    if (!skill) return;
    ask(kForgetTitle,
        fmt::format("スキル\n\nLv.{}\n{}\n\nを削除しますか？\n\n一度削除すると\n元には戻せません。", slot->level,
                    skill->name),
        [this, skillId] { sendForgetting(skillId); });
}

void SkillMobLayer::sendForgetting(int skillId) {
    if (busy) return;
    // Works like sendUpgrade, with creature_ replaced before the redraw, but raises no counter in
    // the data store.
    ZqApiMob::deleteSkill(creature_, skillId, underLoading([this](ApiStatus status, ZqObjMob* creature) {
                              if (!status.ok()) return;
                              creature_ = creature;
                              refreshSkillPanel();
                              tell(kForgetTitle, "スキルを削除しました。");
                          }));
}

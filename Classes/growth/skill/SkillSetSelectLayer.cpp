/*
 * Picks a skill from the player's stock and has the server set it on a creature. A tap stores the
 * skill in selected_, the button checks it and asks, and a yes sends the request. Success and the
 * back button both end in returnToSlots, which clears the creature and the pick. setMob must come
 * before entry.
 */
#include "Classes/growth/skill/SkillSetSelectLayer.h"

#include <algorithm>

#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/ui/MainScene.h"

namespace {
constexpr const char* kTitle = "スキルセット";
}

bool SkillSetSelectLayer::init() {
    if (!GridScreen::init()) return false;
    SkillListView::prepareNames();
    return true;
}

void SkillSetSelectLayer::onEnterTrasition(Callback done) {
    addTitle("スキル選択");
    addBackButton([this] { returnToSlots(); });
    if (!creature_) return MainLayers::onEnterTrasition(std::move(done));

    SkillListView* grid = SkillListView::create(setting_)->setLimitMob(creature_);
    addGrid(grid->setSelectCallBack([this](SkillListView*, ZqObjSkill* skill) { select(skill); }));
    // The button needs a free slot: 2 skills in 3 slots show it, 3 in 3 don't. Without master data
    // the number of slots is unknown, so there is no button either.
    if (creature_->master && std::ssize(creature_->skills) < creature_->master->skillSlots) {
        growth::addGridButton(this, "スタート", guarded([this] { confirmSetting(); }));
    }
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void SkillSetSelectLayer::select(ZqObjSkill* skill) {
    if (busy) return;
    // Stored even when null, so a tap on an unfit skill also drops the earlier pick and the button
    // can't set that one.
    selected_ = skill;
    if (!skill) refuse(kTitle, "このヴァルノトには\nセットできません。");
}

void SkillSetSelectLayer::confirmSetting() {
    if (!selected_ || !selected_->master) return refuse(kTitle, "セットするスキルを\n選択してください。");
    // Compared by skill id, because the stock and the creature's slots hold different record
    // types.
    const auto holdsSelected = [this](const ZqObjMobSkill* slot) { return slot->skillId == selected_->skillId; };
    if (std::ranges::any_of(creature_->skills, holdsSelected)) {
        return refuse(kTitle, "このスキルはすでに\nセットされています。");
    }
    ZqSound::playSE(Se::Decide);
    ask(kTitle, fmt::format("「{}」\nをセットしますか？", selected_->master->name), [this] { startSetSkill(); });
}

void SkillSetSelectLayer::startSetSkill() {
    if (busy || !selected_ || !selected_->master) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kSkillSetCount);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailySkillSetCount);
    // A counted copy, because the success message needs the name when the reply arrives, whatever
    // selected_ holds by then.
    const RefPtr<ZqMstSkill> skill = selected_->master;
    ZqApiMob::setSkill(creature_, skill->id, underLoading([this, skill](ApiStatus status, ZqObjMob*) {
                           if (!status.ok()) return;
                           ZqSound::playSE(Se::LevelUp);
                           tell(kTitle, fmt::format("「{}」\nをセットしました！", skill->name));
                           returnToSlots();
                       }));
}

void SkillSetSelectLayer::returnToSlots() {
    creature_ = nullptr;
    selected_ = nullptr;
    scene->backLayer(1);
}

/*
 * Shows the player's skills as a filtered, sorted grid under a describing panel. Both build and
 * actionRefresh go through _enableFilter, which refills filteredList; the table methods then read
 * that list by index, so a change to it needs a redraw before the next tap. A tap fills the panel
 * first and then goes either to the callback or to the detail layer. The setting must be in place
 * before build, because the filter reads its mask.
 */
#include "Classes/ui/list/SkillListView.h"

#include <algorithm>
#include <tuple>

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/SkillIcon.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "Classes/ui/list/SkillListSetting.h"

namespace {

/// The lower rank goes first.
std::tuple<int, int, int> rankOf(const RefPtr<ZqObjSkill>& skill) {
    // The rarity is negated so that the rarer skill comes first within a main type: 5 becomes -5
    // and sorts before -3. The id settles ties.
    return {skill->master->getMainType(), -skill->master->rarity, skill->master->id};
}

}  // namespace

SkillListView* SkillListView::create(Setting* setting) {
    SkillListView* view = createNode<SkillListView>();
    view->setSetting(setting);
    return view;
}

void SkillListView::prepareNames() {
    RefVector<ZqObjSkill> skills;
    for (ZqObjSkill* skill : orEmpty(ZqData::getInstance()->skills)) {
        // rankOf reads the master, so a skill without one has to drop out before the sort.
        if (skill->master) skills.emplace_back(skill);
    }
    // In the grid's order, so that those at its top come first.
    std::ranges::sort(skills, {}, rankOf);
    for (const ZqObjSkill* skill : skills) SkillIcon::prepareName(skill->master.get());
}

SkillListView* SkillListView::setSelectCallBack(SelectCallback callback) {
    selectCallback = std::move(callback);
    return this;
}

SkillListView* SkillListView::setLimitMob(const ZqObjMob* creature) {
    limitSkills = ZqMaster::getInstance()->getMobSkillWithMID(creature->masterId);
    return this;
}

void SkillListView::build() {
    panel_ = InfoPanel::addAbove(this);
    // Runs after the panel is made, as it ends by clearing the panel, and before the table is
    // added, which takes its count from filteredList.
    _enableFilter();
    addTable(-145, 513, 380);
    addDialogButton("100.063.png", "フィルター", {.size = 30, .outline = {{40, 40, 120, 255}, 4}},
                    [this] { return SkillListSetting::create(this); });
}

void SkillListView::actionRefresh() {
    _enableFilter();
    redraw();
}

void SkillListView::_enableFilter() {
    filteredList.clear();
    for (ZqObjSkill* skill : orEmpty(ZqData::getInstance()->skills)) {
        // The main value is dereferenced below, so a skill without one stays hidden whatever the
        // mask says.
        if (!skill->master || !skill->master->mainValue) continue;
        if (passes(_convertFilterType(*skill->master->mainValue), setting->filterMask))
            filteredList.emplace_back(skill);
    }
    std::ranges::sort(filteredList, {}, rankOf);
    // The skill described so far may have been filtered out, so its description goes too.
    _changeDetail(nullptr);
}

int SkillListView::_convertFilterType(const ZqMstSkillValue& mainValue) {
    // An element counts only for damage. Every other main value is filtered by the kNoElement bit,
    // even if it names an element.
    const int element = mainValue.isDamage() ? mainValue.element.getInt() : Element::None;
    return element == Element::None ? kNoElement : elementBit(element);
}

void SkillListView::_changeDetail(const ZqMstSkill* skill) {
    panel_.clear();
    if (!skill) return;
    panel_.show(SkillIcon::makeIconWithID(skill->id), 0.68f, skill->name, skill->description);
    panel_.showSpCost(skill->spCost, 25, 26);
}

int SkillListView::tableIconMaxCount() {
    return static_cast<int>(filteredList.size());
}

Node* SkillListView::tableIconAtIndex(IconTable* /*table*/, int index) {
    const ZqObjSkill* skill = filteredList.at(index);
    Sprite* icon = SkillIcon::makeIcon(skill->master.get(), SkillIconOption::Name);
    if (skill->count > 1) {
        addLabel(icon, fmt::format("x{}", skill->count),
                 {.size = 24, .align = Align::Right, .outline = {{20, 20, 20, 255}, 3}, .numerals = true},
                 at::top(0, -10, 1).z(30));
    }
    // The opacity doubles as a mark: tableIconTouched takes an icon no brighter than this for a
    // skill that cannot be chosen.
    if (limitSkills && !limitSkills->checkSetSkill(skill->skillId)) icon->setOpacity(kDimmedOpacity);
    return icon;
}

void SkillListView::tableIconTouched(IconTable* table, int index) {
    if (busy) return;
    ZqSound::playSE(Se::Select);
    deselect(kIconScale);
    const Node* icon = table->getIconWithIndex(index);
    if (!icon) return _changeDetail(nullptr);
    saveOffset();

    // Holds its own reference, since a callback that refreshes the list empties filteredList while
    // the skill is still in use.
    const RefPtr<ZqObjSkill> skill = filteredList.at(index);
    _changeDetail(skill->master);
    const bool allowed = icon->getOpacity() > kDimmedOpacity;
    if (allowed) select(index, 0.9f);
    MainScene* hub = ZqData::getInstance()->hubScene;
    // A callback hears of a dimmed skill too, as null. Without a callback, a dimmed skill is only
    // described in the panel.
    if (selectCallback) {
        selectCallback(this, allowed ? skill.get() : nullptr);
    } else if (allowed && hub) {
        hub->pushModalLayer(SkillDetailLayer::create(skill->master.get()), SkillDetailLayer::kZOrder);
    }
}

/*
 * Shows creatures in a grid and lets the player pick or inspect them. sourceList keeps everything
 * that was handed in, and _enableFilter() derives the filtered, sorted filteredList from it, so a
 * filter can be widened again later. Cell indices refer to filteredList, shifted by one when the
 * first cell is empty; creatureAt() does that conversion. The setting is shared with the sort
 * dialog, which changes it and then calls actionRefresh().
 */
#include "Classes/ui/list/MobListView.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"
#include "Classes/ui/list/MobListSetting.h"
#include "platform/core/Preferences.h"

namespace {

constexpr const char* kSortKey = "ZqAPP16_KEY_SORT";
// An icon at or below this opacity refuses a tap.
constexpr int kHighestUnpickableOpacity = 200;

/// Each is the node's z-order and its tag; the marks lie on an icon, the others on the list.
enum Part : int { kPickMark = 20, kLockMark, kSortLabel = 80, kCountBox };

// The figure under each icon follows the sort key; orders without a figure of their own, such as
// kNewest and kRarityDown, show the level.
int captionFor(MobSort::Option option) {
    switch (option) {
        case MobSort::kAttackDown: return MobIconOption::Attack;
        case MobSort::kDefenceDown: return MobIconOption::Defence;
        case MobSort::kHpDown: return MobIconOption::Hp;
        default: return MobIconOption::Level;
    }
}

// Null for the orders not named here, such as the ascending ones; the list then has no sort label.
const char* nameOf(MobSort::Option option) {
    switch (option) {
        case MobSort::kNewest: return "入手ソート";
        case MobSort::kAttackDown: return "攻撃ソート";
        case MobSort::kDefenceDown: return "防御ソート";
        case MobSort::kHpDown: return "体力ソート";
        case MobSort::kRarityDown: return "レアソート";
        default: return nullptr;
    }
}

void addUnitCaption(Node* icon, int unit) {
    // Units count from 0 but are shown from 1: unit 0 reads UNIT.1.
    addLabel(icon, fmt::format("UNIT.{}", unit + 1),
             {.size = 22, .color = {210, 190, 100}, .outline = {{30, 30, 20, 255}, 3}, .numerals = true},
             at::top(0, -20).z(80));
}

}  // namespace

RefPtr<MobListView::Setting> MobListView::Setting::make(int listFlags) {
    RefPtr<Setting> setting = makeRef<Setting>();
    setting->listFlags = listFlags;
    // The stored number is not checked here. One outside the options leaves the creatures unsorted
    // and the list without a label.
    setting->sortOption = static_cast<MobSort::Option>(Preferences::getInt(kSortKey));
    return setting;
}

MobListView* MobListView::create(Setting* setting) {
    return create(orEmpty(ZqData::getInstance()->mobs), setting);
}

MobListView* MobListView::create(RefVector<ZqObjMob> creatures, Setting* setting) {
    MobListView* view = createNode<MobListView>();
    view->sourceList = std::move(creatures);
    view->setSetting(setting);
    return view;
}

MobListView* MobListView::setSelectCallBack(SelectCallback callback) {
    selectCallback = std::move(callback);
    return this;
}

MobListView* MobListView::setIconOptionCallBack(IconOptionCallback callback) {
    iconOptionCallback = std::move(callback);
    return this;
}

void MobListView::build() {
    // Must come before the table, whose cell count is taken from filteredList.
    _enableFilter();
    addTable(-120, 293, 380);
    addDialogButton("100.065.png", "ソート", {.size = 34, .outline = {{120, 70, 30, 255}, 4}},
                    [this] { return MobListSetting::create(this); });
    _setSortLabel();
    addCountBox();
}

void MobListView::actionRefresh() {
    _enableFilter();
    Preferences::set(kSortKey, static_cast<int>(setting->sortOption));
    redraw([this] { _setSortLabel(); });
}

void MobListView::_enableFilter() {
    filteredList.clear();
    for (ZqObjMob* creature : sourceList) {
        if (creature && passes(_convertFilterType(creature), setting->filterMask)) filteredList.emplace_back(creature);
    }
    MobSort::start(filteredList, setting->sortOption);
}

int MobListView::_convertFilterType(const ZqObjMob* creature) {
    // A creature without a master has no element bit.
    return creature->master ? elementBit(creature->master->element) : 0;
}

void MobListView::_setSortLabel() {
    // Runs again on each refresh, so the old label must go first or the two would overlap.
    removeChildByTag(kSortLabel);
    const char* name = nameOf(setting->sortOption);
    if (!name) return;
    fadeIn(addLabel(this, name, {.size = 39, .align = Align::Right, .outline = {{50, 50, 50, 255}, 5}},
                    at::bottom(-30, 50, 1).z(kSortLabel).tag(kSortLabel)),
           0.3f);
}

void MobListView::addCountBox() {
    const ZqData* data = ZqData::getInstance();
    // Counts all the creatures the player owns, whatever this list shows or filters out.
    const int owned = static_cast<int>(orEmpty(data->mobs).size());
    const int boxSize = data->user ? data->user->boxSize.getInt() : 0;
    Node* box = addPanel(this, "100/301.png", {235, 50}, at::bottom(150, 60, 0).z(kCountBox).tag(kCountBox));
    // Turns red as soon as the box is full: 50/50 is red, 49/50 is white. Without a user the size
    // is 0, which is red as well.
    const Color color = owned >= boxSize ? Color{255, 140, 140} : kWhite;
    addLabel(box, fmt::format("{}/{}", owned, boxSize), {.size = 21, .color = color, .numerals = true}, at::centre());
    fadeIn(box);
}

ZqObjMob* MobListView::creatureAt(int index) const {
    // With the empty cell on, index 0 becomes -1 and gives null, and index 1 gives the first
    // creature.
    if (hasFlag(kEmptyCell)) --index;
    return index >= 0 && index < std::ssize(filteredList) ? filteredList[index].get() : nullptr;
}

int MobListView::tableIconMaxCount() {
    return static_cast<int>(filteredList.size()) + (hasFlag(kEmptyCell) ? 1 : 0);
}

Node* MobListView::tableIconAtIndex(IconTable* /*table*/, int index) {
    if (hasFlag(kEmptyCell) && index == 0) return MobIcon::makeNullIcon();
    ZqObjMob* creature = creatureAt(index);
    Sprite* icon = creature ? MobIcon::makeIcon(creature, captionFor(setting->sortOption)) : nullptr;
    if (!icon) return nullptr;
    if (const int unit = creature->getUnit(); unit >= 0) {
        addUnitCaption(icon, unit);
        // The default highlightUnit of -1 matches nothing, since unit is at least 0 here.
        if (hasFlag(kDimUnitMembers) || unit == setting->highlightUnit) icon->setOpacity(kDimmedOpacity);
    }
    if (hasFlag(kDimLocked) && creature->isLocked()) icon->setOpacity(kDimmedOpacity);
    // Runs after the dimming, so the callback has the last word on opacity.
    if (iconOptionCallback) iconOptionCallback(icon, creature);
    _markupIcon(icon, creature);
    return icon;
}

void MobListView::_markupIcon(Node* icon, const ZqObjMob* creature) {
    // Old marks are removed first because the same icon is marked again after a tap, when its
    // selected state may have changed.
    icon->removeChildByTag(kPickMark);
    icon->removeChildByTag(kLockMark);
    if (creature->selected) addSprite(icon, "003.101.png", at::centre().z(kPickMark).tag(kPickMark));
    if (creature->isLocked()) {
        addSprite(icon, "101.109.png", at::top(-20, -20, 1).z(kLockMark).tag(kLockMark))->setScale(0.5f);
    }
}

void MobListView::tableIconTouched(IconTable* table, int index) {
    if (busy) return;
    // Sounds before the opacity test, so a tap on a dimmed icon is heard though it picks nothing.
    ZqSound::playSE(Se::Select);
    Node* icon = table->getIconWithIndex(index);
    if (!icon || icon->getOpacity() <= kHighestUnpickableOpacity) return;
    saveOffset();
    const RefPtr<ZqObjMob> creature = creatureAt(index);
    if (selectCallback) {
        // A tap on the empty cell passes null, which the callback must expect.
        selectCallback(this, creature);
        if (creature) _markupIcon(icon, creature);
    } else if (creature) {
        MobStatusLayer::showOnHub(creature);
    }
}

// Opacity is not tested, so the details of a dimmed creature can still be opened.
void MobListView::tableIconLongTouched(IconTable* /*table*/, int index) {
    if (busy) return;
    ZqSound::playSE(Se::Decide);
    if (hasFlag(kNoLongTouch)) return;
    saveOffset();
    if (ZqObjMob* creature = creatureAt(index)) MobStatusLayer::showOnHub(creature, !hasFlag(kViewOnly));
}

/*
 * Lists item stacks in a grid and describes the tapped one in a panel. build() picks and sorts the
 * stacks into listedItems before it adds the table, because the table's count and cells come from
 * that vector. From then on a cell's index is a position in listedItems, which ties taps, cells
 * and getIconWithItem() together.
 */
#include "Classes/ui/list/ItemListView.h"

#include <algorithm>
#include <tuple>

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/icon/ItemIcon.h"

namespace {

const ZqMstItem* masterOf(const ZqObjItem* stack) {
    return ZqMaster::getInstance()->getItemWithIID(stack->itemId);
}

bool isOfType(const ZqMstItem& item, ItemListView::Type type) {
    switch (type) {
        case ItemListView::kTypeBase: return item.itemKind == ItemKind::SkillBase;
        case ItemListView::kTypeOption: return item.itemKind == ItemKind::Option;
        // Goes by the numeric order of the kinds: each one numbered above Other counts as
        // material.
        case ItemListView::kTypeMaterial: return item.itemKind > ItemKind::Other;
        default: return true;
    }
}

/// The lower rank goes first.
std::tuple<int, int, int> rankOf(const RefPtr<ZqObjItem>& stack) {
    // Used without a null check, so only stacks whose master was found may be sorted.
    const ZqMstItem* item = masterOf(stack);
    // Kind and rarity are negated to put the higher ones first, while ids run upwards. Within one
    // kind, rarity 5 gives -5 and goes before rarity 3 with -3.
    return {-item->itemKind, -item->rarity, item->id};
}

}  // namespace

RefPtr<ItemListView::Setting> ItemListView::Setting::make(Type itemType) {
    RefPtr<Setting> setting = makeRef<Setting>();
    setting->itemType = itemType;
    return setting;
}

ItemListView* ItemListView::create(Setting* setting) {
    ItemListView* view = createNode<ItemListView>();
    view->setSetting(setting);
    return view;
}

ItemListView* ItemListView::setSelectCallBack(SelectCallback callback) {
    selectCallback = std::move(callback);
    return this;
}

ItemListView* ItemListView::setsetItem(RefVector<ZqObjItem> items) {
    sourceItems = std::move(items);
    return this;
}

Node* ItemListView::getIconWithItem(const ZqObjItem* item) const {
    // Compares addresses, so another stack object with the same item id is not found.
    const auto found = std::ranges::find(listedItems, item, &RefPtr<ZqObjItem>::get);
    if (found == listedItems.end()) return nullptr;
    return iconTable->getIconWithIndex(static_cast<int>(found - listedItems.begin()));
}

void ItemListView::build() {
    _makeItemList();
    // With details off the panel has no plates, and _changeDetail() returns at once.
    panel_ = setting->showDetail ? InfoPanel::addAbove(this) : InfoPanel();
    // Skill making lays its start button over the foot of the list.
    addTable(-145, 513, setting->itemType == kTypeOption ? 440 : 280);
}

void ItemListView::_makeItemList() {
    listedItems.clear();
    // A source list that was set but is empty still counts: the grid is then empty and does not
    // fall back to the player's items.
    for (ZqObjItem* stack : sourceItems ? *sourceItems : orEmpty(ZqData::getInstance()->items)) {
        const ZqMstItem* item = masterOf(stack);
        if (stack->count > 0 && item && isOfType(*item, setting->itemType)) listedItems.emplace_back(stack);
    }
    std::ranges::sort(listedItems, {}, rankOf);
}

void ItemListView::_changeDetail(const ZqMstItem* item) {
    if (!panel_.exists()) return;
    panel_.clear();
    if (item) panel_.show(ItemIcon::makeIconWithID(item->id), kIconScale, item->name, item->description);
}

int ItemListView::tableIconMaxCount() {
    return static_cast<int>(listedItems.size());
}

Node* ItemListView::tableIconAtIndex(IconTable* /*table*/, int index) {
    const ZqObjItem* stack = listedItems.at(index);
    Sprite* cell = Sprite::create("101.113.png");
    cell->setCascadeOpacityEnabled(true);
    addNode(cell, ItemIcon::makeIconWithID(stack->itemId), at::centre().z(10).tag(10));
    if (stack->count > 1) {
        addLabel(cell, setting->countPrefix + stack->count.asString(),
                 {.size = 18, .align = Align::Right, .outline = {{20, 20, 20, 255}, 3}, .numerals = true},
                 at::top(0, -10, 1).z(kCountTag).tag(kCountTag));
    }
    return cell;
}

void ItemListView::tableIconTouched(IconTable* table, int index) {
    // Comes before the early return and the opacity test, so a tap on a dimmed cell also drops the
    // earlier selection.
    deselect(1);
    auto* cell = static_cast<Sprite*>(table->getIconWithIndex(index));
    if (!cell) return _changeDetail(nullptr);
    saveOffset();

    // Keeps the stack alive while the callback runs, even if that callback changes the list.
    const RefPtr<ZqObjItem> stack = listedItems.at(index);
    _changeDetail(masterOf(stack));
    // A dimmed cell still shows its description, but is not selected.
    const bool selectable = cell->getOpacity() > kDimmedOpacity;
    if (selectable) select(index, 1.15f);
    if (selectCallback) selectCallback(cell, selectable ? stack.get() : nullptr);
}

void ItemListView::tableIconLongTouched(IconTable* table, int index) {
    if (table->getIconWithIndex(index)) saveOffset();
}

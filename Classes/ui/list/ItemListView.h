#pragma once

#include <optional>

#include "Classes/ui/list/GridListView.h"
#include "Classes/ui/list/InfoPanel.h"

class ZqMstItem;
class ZqObjItem;

/// The grid of item stacks, by kind and rarity, under a panel that describes the one last tapped.
class ItemListView final : public GridListView {
public:
    enum Type : int { kTypeAll, kTypeBase, kTypeOption, kTypeMaterial };

    /// The tag of a cell's count label, which only a stack of two or more has.
    static constexpr int kCountTag = 30;

    struct Setting final : GridSetting {
        static RefPtr<Setting> make(Type itemType = kTypeAll);

        Type itemType = kTypeAll;
        bool showDetail = true;
        std::string countPrefix = "x";
    };

    /// Takes the tapped cell and its stack; the stack is null when the cell is dimmed. The list plays no sound.
    using SelectCallback = std::function<void(Sprite*, ZqObjItem*)>;

    static ItemListView* create(Setting* setting);

    void setSetting(Setting* value) { setting = value; }
    ItemListView* setSelectCallBack(SelectCallback callback);
    /// Lists these in place of the player's own items. Call it before adding the view.
    ItemListView* setsetItem(RefVector<ZqObjItem> items);

    /// The stack's cell; null when it is not listed, or not built at the moment.
    Node* getIconWithItem(const ZqObjItem* item) const;
    /// In the order shown.
    const RefVector<ZqObjItem>& getListed() const { return listedItems; }

    void tableIconTouched(IconTable* table, int index) override;
    void tableIconLongTouched(IconTable* table, int index) override;
    int tableIconMaxCount() override;
    Node* tableIconAtIndex(IconTable* table, int index) override;

private:
    GridSetting* gridSetting() const override { return setting; }
    void build() override;
    void _makeItemList();
    void _changeDetail(const ZqMstItem* item);

    std::optional<RefVector<ZqObjItem>> sourceItems;
    RefVector<ZqObjItem> listedItems;
    RefPtr<Setting> setting;
    SelectCallback selectCallback;
    InfoPanel panel_;
};

#pragma once

#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/list/GridListView.h"
#include "Classes/ui/list/MobSort.h"

class ZqObjMob;

/// The grid from which every screen picks creatures: filtered by element, sorted as the player chose.
///
///     RefPtr<MobListView::Setting> setting_ = MobListView::Setting::make(MobListView::kSpareOnly);  // a field
///     addGrid(MobListView::create(setting_)->setSelectCallBack([this](MobListView*, ZqObjMob* mob) { ... }));
class MobListView final : public GridListView {
public:
    /// The bits of `listFlags`.
    enum Flag : int {
        kEmptyCell = 1,  ///< The first cell is empty, and picks no creature.
        kNoLongTouch = 2,
        kDimLocked = 4,
        kDimUnitMembers = 8,
        kViewOnly = 16,  ///< A long touch opens the detail screen without its lock button.
        kSpareOnly = kDimLocked | kDimUnitMembers | kViewOnly,  ///< For creatures that are to be used up.
    };
    enum Filter : int { kFire = 1, kWood = 2, kWater = 4, kLight = 8, kDark = 16, kAllElements = 31 };

    struct Setting final : GridSetting {
        /// Starts with the sort option that was last confirmed on this device.
        static RefPtr<Setting> make(int listFlags = 0);

        int listFlags = 0;
        int filterMask = kAllElements;
        int highlightUnit = -1;  ///< The unit whose members are dimmed.
        MobSort::Option sortOption = MobSort::kNewest;
    };

    using SelectCallback = std::function<void(MobListView*, ZqObjMob*)>;
    using IconOptionCallback = std::function<void(Sprite*, ZqObjMob*)>;

    /// Lists all the player's creatures.
    static MobListView* create(Setting* setting);
    static MobListView* create(RefVector<ZqObjMob> creatures, Setting* setting);

    void setSetting(Setting* value) { setting = value; }
    Setting* getSetting() const { return setting; }
    /// Without one, a tap opens the detail screen. The icon's marks are redrawn after the callback.
    MobListView* setSelectCallBack(SelectCallback callback);
    /// Runs for each icon as it is built. An icon set to kDimmedOpacity cannot be picked.
    MobListView* setIconOptionCallBack(IconOptionCallback callback);

    /// Applies the setting's filter and order, and stores the order.
    void actionRefresh();
    /// In the order shown.
    const RefVector<ZqObjMob>& getListed() const { return filteredList; }

    void tableIconTouched(IconTable* table, int index) override;
    void tableIconLongTouched(IconTable* table, int index) override;
    int tableIconMaxCount() override;
    Node* tableIconAtIndex(IconTable* table, int index) override;

private:
    GridSetting* gridSetting() const override { return setting; }
    void build() override;
    void _enableFilter();
    static int _convertFilterType(const ZqObjMob* creature);
    void _setSortLabel();
    void addCountBox();
    static void _markupIcon(Node* icon, const ZqObjMob* creature);
    bool hasFlag(Flag flag) const { return (setting->listFlags & flag) != 0; }
    /// Null for the empty cell and beyond the list.
    ZqObjMob* creatureAt(int index) const;

    RefVector<ZqObjMob> sourceList;
    RefVector<ZqObjMob> filteredList;
    RefPtr<Setting> setting;
    SelectCallback selectCallback;
    IconOptionCallback iconOptionCallback;
};

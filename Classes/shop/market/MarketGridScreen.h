#pragma once

#include "Classes/model/records/ZqObjItem.h"
#include "Classes/ui/GridScreen.h"
#include "Classes/ui/list/ItemListView.h"

/// A market screen that is a grid of items: a first tap selects one, and a second opens it.
class MarketGridScreen : public GridScreen {
public:
    bool init() override;

    /// Builds the grid anew, where it was scrolled to.
    void reloadListView();

protected:
    virtual void openItem(ZqObjItem* item) = 0;

    RefPtr<ItemListView::Setting> listSetting = ItemListView::Setting::make();
    RecordList<ZqObjItem> items;  ///< What to list; when absent, the player's own.
    Weak<ZqObjItem> selectedItem;

private:
    void onSelect(ZqObjItem* item);
};

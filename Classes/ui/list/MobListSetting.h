#pragma once

#include "Classes/ui/list/ListFilterDialog.h"
#include "Classes/ui/list/MobListView.h"

/// The sort and filter dialog of the creature list.
class MobListSetting final : public ListFilterDialog {
public:
    static MobListSetting* create(MobListView* listView);
    explicit MobListSetting(MobListView* view) : listView(view) {}

    void onEnterTrasitionModal(float delay) override;

private:
    int& filterMask() override { return listView->getSetting()->filterMask; }
    void refreshList() override { listView->actionRefresh(); }

    void addSortButtons();
    /// Shows the button of the setting's option pressed, and the others ready.
    void _sortButtonReset();

    RefPtr<MobListView> listView;
};

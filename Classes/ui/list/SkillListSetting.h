/*
 * Ties the shared filter dialog to one skill list, whose mask it edits in place and whose refresh
 * applies the result.
 */
#pragma once

#include "Classes/ui/list/ListFilterDialog.h"
#include "Classes/ui/list/SkillListView.h"

/// The filter dialog of the skill list.
class SkillListSetting final : public ListFilterDialog {
public:
    static SkillListSetting* create(SkillListView* listView);
    explicit SkillListSetting(SkillListView* view) : listView(view) {}

    void onEnterTrasitionModal(float delay) override;

private:
    // A reference into the list's own setting, so the next actionRefresh filters by whatever was
    // written here.
    int& filterMask() override { return listView->getSetting()->filterMask; }
    void refreshList() override { listView->actionRefresh(); }

    RefPtr<SkillListView> listView;
};

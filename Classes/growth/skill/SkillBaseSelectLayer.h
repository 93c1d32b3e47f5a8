#pragma once

#include "Classes/model/records/ZqObjItem.h"
#include "Classes/ui/GridScreen.h"
#include "Classes/ui/list/ItemListView.h"

/// The first step of skill making: the choice of the base item.
class SkillBaseSelectLayer final : public GridScreen {
public:
    static SkillBaseSelectLayer* create() { return createNode<SkillBaseSelectLayer>(); }
    SkillBaseSelectLayer() { keepInHistory = true; }

    void onEnterTrasition(Callback done) override;

private:
    void confirmSelection();

    RefPtr<ItemListView::Setting> setting_ = ItemListView::Setting::make(ItemListView::kTypeBase);
    RefPtr<ZqObjItem> selected_;
};

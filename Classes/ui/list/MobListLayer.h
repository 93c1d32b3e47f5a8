#pragma once

#include "Classes/ui/GridScreen.h"
#include "Classes/ui/list/MobListView.h"

/// The screen for browsing the player's creatures: a tap opens the detail screen.
class MobListLayer final : public GridScreen {
public:
    static MobListLayer* create();

    bool init() override;
    void onEnter() override;

    void onEnterTrasition(Callback done) override;

private:
    RefPtr<MobListView::Setting> setting;
};

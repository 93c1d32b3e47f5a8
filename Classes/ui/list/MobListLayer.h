#pragma once

#include "Classes/ui/MainLayers.h"
#include "Classes/ui/list/MobListView.h"

/// The screen for browsing the player's creatures: a tap opens the detail screen.
class MobListLayer final : public MainLayers {
public:
    static MobListLayer* create();

    bool init() override;
    void onEnter() override;

    using MainLayers::onEnterTrasition;
    using MainLayers::onExitTrasition;
    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    RefPtr<MobListView::Setting> setting;
};

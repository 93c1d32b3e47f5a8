#pragma once

#include "Classes/shop/gacha/GachaScreen.h"

/// The tutorial's gacha screen: one free draw, which the cut-scene lets the player keep or repeat.
class GachaPreLayer final : public GachaScreen {
public:
    static GachaPreLayer* create() { return createNode<GachaPreLayer>(); }

    void onEnter() override;
    using MainLayers::onEnterTrasition;
    void onEnterTrasition(Callback done) override;

private:
    void requestDraw();

    RefPtr<ZqMstGacha> trialGacha_;
};

#pragma once

#include "Classes/ui/MenuScreen.h"

/// The way into the player market: buying, putting up for sale and settling, each from its rank on.
class MarketMenuLayer final : public MenuScreen {
public:
    static MarketMenuLayer* create() { return createNode<MarketMenuLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;
};

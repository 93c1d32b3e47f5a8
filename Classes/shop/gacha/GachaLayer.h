#pragma once

#include "Classes/shop/gacha/GachaScreen.h"

class SwipeLight;
class SwipeView;

/// The gacha screen: after the account check, one page for each gacha that is still offered.
class GachaLayer final : public GachaScreen {
public:
    static GachaLayer* create() { return createNode<GachaLayer>(); }

    using MainLayers::onEnterTrasition;
    void onEnterTrasition(Callback done) override;

private:
    /// A page acts through the guards, alerts and requests of its screen.
    friend class GachaSubLayer;

    void makeSwipView();

    SwipeView* swipeView_ = nullptr;
    SwipeLight* pageDots_ = nullptr;
};

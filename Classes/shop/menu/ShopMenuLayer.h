#pragma once

#include "Classes/ui/MenuScreen.h"

/// The menu bar's shop: the store, the item list, the stamina refill and the box extension.
class ShopMenuLayer final : public MenuScreen {
public:
    static ShopMenuLayer* create() { return createNode<ShopMenuLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;

private:
    void startStamina();
    void refillStamina();
    void startBoxExtension();
};

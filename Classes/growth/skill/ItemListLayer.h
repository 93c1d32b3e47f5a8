#pragma once

#include "Classes/ui/GridScreen.h"

/// The screen for browsing the player's items.
class ItemListLayer final : public GridScreen {
public:
    static ItemListLayer* create() { return createNode<ItemListLayer>(); }

    void onEnterTrasition(Callback done) override;
};

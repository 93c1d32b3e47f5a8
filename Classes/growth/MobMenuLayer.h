#pragma once

#include "Classes/ui/MenuScreen.h"

/// The menu behind the menu bar's creature entry, from which every creature flow starts.
class MobMenuLayer final : public MenuScreen {
public:
    static MobMenuLayer* create() { return createNode<MobMenuLayer>(); }
    MobMenuLayer() { screenId = ScreenId::Creatures; }

    void onEnterTrasition(Callback done) override;
};

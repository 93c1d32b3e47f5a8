#pragma once

#include "Classes/ui/MenuScreen.h"

/// The menu behind the menu bar's creature entry, from which every creature flow starts.
class MobMenuLayer final : public MenuScreen {
public:
    static MobMenuLayer* create();

    bool init() override;
    using MenuScreen::onEnterTrasition;
    void onEnterTrasition(Callback done) override;

private:
    /// An entry's action: opens `Screen` as the first step of a flow.
    template <class Screen>
    Callback step();
};

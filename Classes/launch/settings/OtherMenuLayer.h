#pragma once

#include "Classes/ui/MenuScreen.h"

/// The menu bar's last screen: friends, the account's settings, the standing web pages and the way back to the title.
class OtherMenuLayer final : public MenuScreen {
public:
    static OtherMenuLayer* create() { return createNode<OtherMenuLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;

private:
    void showHelp();
    void tapCredits();
    void _resetResouce();

    int creditsTapCount = 0;
};

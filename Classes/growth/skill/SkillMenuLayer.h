#pragma once

#include "Classes/ui/MenuScreen.h"

/// The screen behind the menu bar's skills entry.
class SkillMenuLayer final : public MenuScreen {
public:
    static SkillMenuLayer* create() { return createNode<SkillMenuLayer>(); }
    SkillMenuLayer();

    void onEnterTrasition(Callback done) override;
};

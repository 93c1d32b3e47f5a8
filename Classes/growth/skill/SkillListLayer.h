#pragma once

#include "Classes/ui/GridScreen.h"

/// The screen for browsing the player's stock of skills.
class SkillListLayer final : public GridScreen {
public:
    static SkillListLayer* create() { return createNode<SkillListLayer>(); }

    /// Made at the tap that opens it, while the screen before it still leaves.
    bool init() override;
    void onEnterTrasition(Callback done) override;
};

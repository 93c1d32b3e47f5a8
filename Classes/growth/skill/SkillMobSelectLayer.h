#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The first step of skill setting: the choice of the creature.
class SkillMobSelectLayer final : public MobPickScreen {
public:
    static SkillMobSelectLayer* create() { return createNode<SkillMobSelectLayer>(); }

    void onEnterTrasition(Callback done) override;
};

#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The first step of a limit break: the choice of the creature.
class UnlimitSelectLayer final : public MobPickScreen {
public:
    static UnlimitSelectLayer* create() { return createNode<UnlimitSelectLayer>(); }

    void onEnterTrasition(Callback done) override;
};

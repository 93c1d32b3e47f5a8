#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The first step of an evolution: picking the creature that is to evolve.
class EvoSelectLayer final : public MobPickScreen {
public:
    static EvoSelectLayer* create() { return createNode<EvoSelectLayer>(); }

    void onEnterTrasition(Callback done) override;
};

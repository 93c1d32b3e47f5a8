#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The first step of over-clocking: the choice of the base.
class SpecupSelectLayer final : public MobPickScreen {
public:
    static SpecupSelectLayer* create() { return createNode<SpecupSelectLayer>(); }

    void onEnterTrasition(Callback done) override;
};

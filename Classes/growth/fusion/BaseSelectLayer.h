#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The first step of a fusion: picking the creature that is to gain the experience.
class BaseSelectLayer final : public MobPickScreen {
public:
    static BaseSelectLayer* create() { return createNode<BaseSelectLayer>(); }

    void onEnter() override;
    void onEnterTrasition(Callback done) override;
};

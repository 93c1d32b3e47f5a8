#pragma once

#include "Classes/ui/MainLayers.h"

/// A screen whose content is a creature, skill or item grid, added with `addGrid`.
class GridScreen : public MainLayers {
public:
    using MainLayers::onEnterTrasition;
    using MainLayers::onExitTrasition;

    void onExitTrasition(Callback done) override {
        slideGridOut();
        MainLayers::onExitTrasition(std::move(done), 0.15f);
    }
};

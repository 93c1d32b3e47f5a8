#pragma once

#include "Classes/Engine.h"

/// The dots under a pager, centred on its own position, with the current page's dot bright.
class SwipeLight final : public Layer {
public:
    static SwipeLight* create(int count = 1, int index = 0);

    void onEnter() override;

    void setIndex(int dot);

private:
    void lightDots();

    int index = 0;
    int dotCount = 1;
};

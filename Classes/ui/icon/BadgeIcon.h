#pragma once

#include "Classes/Engine.h"

/// Makes the red disc that tells how many things wait behind a button.
class BadgeIcon final {
public:
    static Sprite* makeIcon(int count);
};

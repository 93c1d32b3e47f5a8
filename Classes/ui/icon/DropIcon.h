#pragma once

#include "Classes/Engine.h"

class ZqObjDrop;

/// Makes the icon of a reward, with its count.
class DropIcon final {
public:
    /// Null for a kind of reward that has no picture.
    static Sprite* makeIcon(const ZqObjDrop* drop);
};

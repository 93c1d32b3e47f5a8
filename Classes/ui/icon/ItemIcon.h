#pragma once

#include "Classes/Engine.h"

/// Makes the icon of an item, with its rarity stars.
class ItemIcon final {
public:
    static Sprite* makeIconWithID(int itemId);

private:
    static std::string _getIconPath(int itemId);
};

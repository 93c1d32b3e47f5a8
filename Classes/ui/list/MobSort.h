#pragma once

#include "platform/core/Ref.h"

class ZqObjMob;

/// Orders creatures. Whatever the direction, ties go by element, then to the higher species id.
class MobSort final {
public:
    /// The numbers are stored on the device.
    enum Option : int {
        kNewest,
        kOldest,
        kLevelDown,
        kLevelUp,
        kSpDown,
        kSpUp,
        kAttackDown,
        kAttackUp,
        kDefenceDown,
        kDefenceUp,
        kHpDown,
        kHpUp,
        kRarityDown,
        kRarityUp,
    };

    /// An unknown option leaves the order as it is.
    static void start(engine::RefVector<ZqObjMob>& creatures, Option option);
};

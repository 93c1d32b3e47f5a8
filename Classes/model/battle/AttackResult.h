#pragma once

#include <vector>

#include "Classes/Engine.h"

/// The outcome of one action: everybody's HP after it. The place in a list is the only link to a fighter.
struct AttackResult final {
    /// The form in which it travels between co-op players.
    ValueMap convertValue() const;

    std::vector<int> enemyHp;   ///< In the order of the wave, the dead included.
    std::vector<int> memberHp;  ///< In the order of the party.
};

#pragma once

#include <vector>

#include "server/content/Tables.h"

namespace server {

class Dice;

/// One playing of a quest. Its drops are rolled at the start, since the battle shows each as its enemy falls.
struct Encounter {
    struct Foe {
        int enemy = 0;
        Reward drop;  ///< Of amount 0 for none.
    };

    static Encounter roll(const Quest& quest, const Tables& tables, Dice& dice);
    std::vector<Reward> drops() const;

    int quest = 0;
    std::vector<std::vector<Foe>> waves;
};

}  // namespace server

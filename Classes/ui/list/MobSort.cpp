/*
 * Sorts creatures by comparing tuples of key, element and negated species id. The options come in
 * pairs, an even number for descending and the next odd one for ascending, and a single key lookup
 * serves both. New options must keep that pairing.
 */
#include "Classes/ui/list/MobSort.h"

#include <algorithm>
#include <tuple>

#include "Classes/model/records/ZqObjMob.h"

namespace {

int keyOf(const ZqObjMob& creature, int descendingOption) {
    switch (descendingOption) {
        case MobSort::kNewest: return creature.uniqId;
        case MobSort::kLevelDown: return creature.level;
        case MobSort::kSpDown: return creature.getSp();
        case MobSort::kAttackDown: return creature.attack;
        case MobSort::kDefenceDown: return creature.defence;
        case MobSort::kHpDown: return creature.hp;
        default: return creature.master ? creature.master->rarity.getInt() : 0;
    }
}

/// The lower rank goes first.
std::tuple<long long, int, long long> rankOf(const ZqObjMob& creature, MobSort::Option option) {
    const int ascending = option % 2;
    // kAttackUp is 7: ascending is 1, and 7 - 1 = 6 is kAttackDown, which selects attack.
    const long long key = keyOf(creature, option - ascending);
    const int element = creature.master ? creature.master->element.getInt() : Element::None;
    // Widened to long long before negating, so even the lowest int does not overflow.
    return {ascending ? key : -key, element, -static_cast<long long>(creature.masterId.getInt())};
}

}  // namespace

void MobSort::start(RefVector<ZqObjMob>& creatures, Option option) {
    if (option < kNewest || option > kRarityUp) return;
    // Stable, so that look-alikes do not trade places each time a list is rebuilt.
    std::stable_sort(creatures.begin(), creatures.end(),
                     [option](const auto& a, const auto& b) { return rankOf(*a, option) < rankOf(*b, option); });
}

/*
 * Computes gold amounts from fixed rates and one table; truncate drops fractions and keeps large
 * products within int.
 */
#include "common/Prices.h"

#include <array>

#include "common/Growth.h"

namespace common {

int fusionCost(int baseLevel, int materialCount) {
    return truncate(20.0 * baseLevel * materialCount);
}

int skillMakingCost(int baseItemRarity) {
    return truncate(500.0 * baseItemRarity);
}

int salePrice(int rarity) {
    constexpr std::array kByRarity = {50, 70, 100, 220, 600, 3000, 5000};
    const bool priced = rarity >= 1 && rarity <= static_cast<int>(kByRarity.size());
    // The table starts at rarity 1, so rarity 4 reads index 3 and sells for 220.
    return priced ? kByRarity[static_cast<std::size_t>(rarity - 1)] : 0;
}

int marketFee(int sales) {
    // The fraction is dropped: sales of 199 cost 9.
    return truncate(static_cast<float>(sales) * 0.05f);
}

}  // namespace common

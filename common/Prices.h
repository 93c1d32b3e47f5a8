#pragma once

/// What things cost, and the limits of trade. Screens show these figures and the server charges them.
namespace common {

// In premium currency.
inline constexpr int kStaminaPrice = 2;
inline constexpr int kContinuePrice = 5;
inline constexpr int kBoxStepPrice = 5;

inline constexpr int kBoxStepSlots = 10;
/// A box of this size or more is not extended again.
inline constexpr int kMaxBoxSize = 500;

/// The big gacha draw is paid as ten and gives eleven.
inline constexpr int kMultiDrawPaid = 10;
inline constexpr int kMultiDrawGiven = 11;

inline constexpr int kMaxListings = 5;
inline constexpr int kMaxListingCount = 99;
inline constexpr int kMinListingPrice = 100;
inline constexpr int kMaxListingPrice = 9'999'999;

/// Seconds before a friend can be taken as guest again.
inline constexpr int kGuestCoolDown = 3600;

// In gold.
int fusionCost(int baseLevel, int materialCount);
int skillMakingCost(int baseItemRarity);
/// What one creature sells for; 0 for an unknown rarity.
int salePrice(int rarity);
int marketFee(int sales);

}  // namespace common

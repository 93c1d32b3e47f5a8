#pragma once

/// How many things one operation takes at most. A screen lets the player pick no more, and the server refuses more.
namespace common {

inline constexpr int kMaxCreaturesSold = 10;
inline constexpr int kMaxEvolutionMaterials = 5;
inline constexpr int kMaxRecipeOptions = 3;

}  // namespace common

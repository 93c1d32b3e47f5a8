#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "server/content/Tables.h"

namespace server {

/// The luck of the game: drops and draws. Never use it for a secret.
class Dice final {
public:
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    /// From 0 to `sides` - 1.
    int roll(int sides) { return std::uniform_int_distribution(0, sides - 1)(engine_); }

    /// A species, by weight.
    int draw(const std::vector<Prize>& prizes) {
        std::vector<int> weights;
        for (const Prize& prize : prizes) weights.push_back(prize.weight);
        return prizes[std::discrete_distribution(weights.begin(), weights.end())(engine_)].species;
    }

private:
    std::mt19937 engine_{std::random_device()()};
};

}  // namespace server

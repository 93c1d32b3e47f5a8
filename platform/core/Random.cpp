#include "platform/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 instance{std::random_device{}()};
    return instance;
}
}  // namespace

void Random::seed(std::uint32_t value) {
    generator().seed(value);
}

int Random::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, std::max(low, high))(generator());
}

float Random::real(float low, float high) {
    // 24 bits fit a float exactly, so the share never rounds up to 1.
    constexpr int kSteps = 1 << 24;
    return low + (high - low) * (static_cast<float>(between(0, kSteps - 1)) / kSteps);
}

}  // namespace engine

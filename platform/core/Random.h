#pragma once

#include <cstdint>

namespace engine {

/// The game's dice. Main thread only. Seeded by the system unless a test seeds it.
class Random final {
public:
    static void seed(std::uint32_t value);

    /// From `low` to `high`, both included.
    static int between(int low, int high);
    /// From `low` up to, but without, `high`.
    static float real(float low = 0, float high = 1);
};

}  // namespace engine

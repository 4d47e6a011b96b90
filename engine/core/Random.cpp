/*
 * Draws all numbers from one Mersenne Twister, so every draw advances a shared sequence and the
 * order of calls affects the results. Seeding restarts that sequence.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the - 1; the check above ensures it cannot
    // overflow.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(engine_);
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    // Drawn in double and clamped, so rounding to float can never step outside the range.
    const double unit = std::generate_canonical<double, 53>(engine_);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), min, max);
}

std::uint32_t Random::NextUInt32() {
    return static_cast<std::uint32_t>(engine_());
}

}  // namespace engine

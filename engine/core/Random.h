#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable source of uniform random numbers. Each owner keeps its own, so a test can seed the
// one it cares about and get the same draws every run.
class Random {
public:
    // Seeded from the operating system's entropy source.
    Random();
    explicit Random(std::uint32_t seed);

    void Seed(std::uint32_t seed);

    // A whole number in [minInclusive, maxExclusive). An empty range (max <= min) yields
    // minInclusive rather than failing.
    int Range(int minInclusive, int maxExclusive);

    // A real number in [min, max], uniform up to float rounding; max <= min yields min.
    float Range(float min, float max);

    // 32 uniformly random bits.
    std::uint32_t NextUInt32();

private:
    std::mt19937 engine_;
};

}  // namespace engine

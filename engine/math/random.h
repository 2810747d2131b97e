#pragma once
// The one random source of the game. Seeded by --seed so that runs repeat exactly.
#include <cstdint>

namespace parkade {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();  // xoshiro256**
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value01();  // [0, 1]

private:
    uint64_t s_[4];
};

}  // namespace parkade

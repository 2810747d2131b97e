#pragma once
// The one random source of the game. Seeded by --seed so that runs repeat exactly.
#include <array>
#include <cstddef>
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

    // The whole generator, so that a recorded run can start from where the original stood.
    using State = std::array<uint64_t, 4>;
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(const State& state) {
        for (size_t i = 0; i < 4; ++i) s_[i] = state[i];
    }

private:
    uint64_t s_[4];
};

}  // namespace parkade

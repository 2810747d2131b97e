#pragma once
// Deterministic noise for generated art: the same seed gives the same bytes on every run and
// every machine (integer hashing, no library random engines, no clock).
#include <cstdint>
#include <vector>

namespace parkade {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);
float Hash01(uint32_t x, uint32_t y, uint32_t seed);  // [0, 1)

// Fractal value noise in [0, 1]: octaves of smooth noise on a lattice of one cell per unit, each
// twice as fine and half as strong as the one before. It repeats every `periodX` cells along x
// and `periodY` along y (periods double with the octaves), so a texture built from it tiles
// without a seam; periods are rounded up to powers of two. The lattices are hashed once when the
// field is made, which keeps sampling a whole texture cheap.
class NoiseField {
public:
    NoiseField(int periodX, int periodY, int octaves, uint32_t seed);
    float operator()(float x, float y) const;

private:
    struct Octave {
        int maskX, maskY, shiftX;    // period - 1 along each axis; log2 of the x period
        std::vector<float> lattice;  // (maskX + 1) * (maskY + 1) values, row by row
    };
    std::vector<Octave> octaves_;
    float total_ = 0;
};

}  // namespace parkade

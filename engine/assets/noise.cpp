/*
 * Hashes integer coordinates into repeatable random values and blends them into tiling noise. The
 * NoiseField constructor fills one lattice per octave with values already scaled by that octave's
 * weight. Sampling then interpolates between four lattice points per octave, adds the results and
 * divides by the summed weights, so at least one octave is needed.
 */
#include "engine/assets/noise.h"

#include <cstddef>

namespace parkade {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    // A few rounds of multiply-xorshift mixing (after the "lowbias32" finaliser).
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly. The largest result is 16777215/16777216, so
    // rounding never reaches 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {
// floor() without a library call (the baseline x86-64 target has no rounding instruction).
int Floor(float v) {
    // The cast truncates towards zero, so -1.25 becomes -1 and needs the step down to -2.
    int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}
int Log2AtLeast(int v) {
    int s = 0;
    while ((1 << s) < v) ++s;
    return s;
}
}  // namespace

NoiseField::NoiseField(int periodX, int periodY, int octaves, uint32_t seed) {
    int sx = Log2AtLeast(periodX), sy = Log2AtLeast(periodY);
    float weight = 0.5f;
    for (int o = 0; o < octaves; ++o, ++sx, ++sy, weight *= 0.5f) {
        const int w = 1 << sx, h = 1 << sy;
        Octave oct{w - 1, h - 1, sx, std::vector<float>(static_cast<size_t>(w) * h)};
        const uint32_t s = seed + static_cast<uint32_t>(o) * 7919u;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                oct.lattice[static_cast<size_t>((y << sx) + x)] =
                    weight * Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s);
        octaves_.push_back(std::move(oct));
        total_ += weight;
    }
}

float NoiseField::operator()(float x, float y) const {
    float sum = 0;
    for (const Octave& o : octaves_) {
        int ix = Floor(x), iy = Floor(y);
        float tx = Smooth(x - static_cast<float>(ix)), ty = Smooth(y - static_cast<float>(iy));
        // Masking wraps negative cells too: with a period of 8, -1 & 7 is 7.
        int x0 = ix & o.maskX, x1 = (ix + 1) & o.maskX;
        int r0 = (iy & o.maskY) << o.shiftX, r1 = ((iy + 1) & o.maskY) << o.shiftX;
        const float* v = o.lattice.data();
        float top = v[r0 + x0] + (v[r0 + x1] - v[r0 + x0]) * tx;
        float bottom = v[r1 + x0] + (v[r1 + x1] - v[r1 + x0]) * tx;
        sum += top + (bottom - top) * ty;
        // Doubling the coordinates matches the doubled lattice period, so every octave repeats
        // over the same distance.
        x *= 2;
        y *= 2;
    }
    return sum / total_;
}

}  // namespace parkade

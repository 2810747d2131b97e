#include <algorithm>
#include <cmath>

#include "engine/assets/canvas.h"
#include "engine/assets/noise.h"
#include "game/art/texture_art.h"
#include "game/art/vehicle_layout.h"

namespace parkade::textures {
namespace {

constexpr int kGround = 256;

uint32_t U(float v) {
    return static_cast<uint32_t>(v);
}

// Soft patches of two colours with fine per-texel variation; blades or crystals come from the
// grain, stretched along y for grass.
struct Patchy {
    Color a, b;
    float grain;
    uint32_t seed;
    int stretch;
    NoiseField patches{4, 4, 4, seed};

    Color operator()(float x, float y) const {
        float fine = Hash01(U(x), U(y) / static_cast<uint32_t>(stretch), seed + 1) - 0.5f;
        Color c = Mix(a, b, std::clamp((patches(x / 64, y / 64) - 0.3f) * 2.5f, 0.0f, 1.0f));
        return Scaled(c, 1 + grain * fine);
    }
};

ImageData Grass() {
    PaintCanvas c(kGround, kGround);
    c.Shade(Patchy{Rgb(76, 150, 62), Rgb(118, 184, 78), 0.16f, 61, 4});
    return c.ToImage("grass", true);
}

ImageData Snow() {
    PaintCanvas c(kGround, kGround);
    const Patchy snow{Rgb(204, 218, 236), Rgb(242, 246, 252), 0.04f, 71, 1};
    c.Shade([&](float x, float y) {
        // The odd glittering crystal.
        return Hash01(U(x), U(y), 73) > 0.996f ? Color::White() : snow(x, y);
    });
    return c.ToImage("snow", true);
}

ImageData NightGround() {
    PaintCanvas c(kGround, kGround);
    c.Shade(Patchy{Rgb(24, 42, 40), Rgb(42, 66, 58), 0.14f, 81, 4});
    return c.ToImage("ground_night", true);
}

}  // namespace

ImageData Water() {
    // Contour lines of smooth noise read as the bright crests of small waves.
    PaintCanvas c(128, 128);
    const NoiseField swell(4, 4, 3, 91);
    c.Shade([&](float x, float y) {
        float n = swell(x / 32, y / 32) * 6;
        float crest = 1 - std::fabs(2 * (n - static_cast<float>(static_cast<int>(n))) - 1);
        crest = crest * crest * crest * crest;
        return Mix(Rgb(196, 222, 244), Color::White(), 0.8f * crest);
    });
    return c.ToImage("water", true);
}

ImageData Ground(Environment e) {
    switch (e) {
        case Environment::Snow:
            return Snow();
        case Environment::Night:
            return NightGround();
        case Environment::Nature:
            break;
    }
    return Grass();
}

ImageData Paint(int vehicle) {
    static const Color kColors[] = {Rgb(46, 116, 222), Rgb(44, 150, 88),  Rgb(26, 160, 170),
                                    Rgb(214, 36, 40),  Rgb(250, 192, 28), Rgb(250, 122, 28)};
    const int index = std::clamp(vehicle, 1, 6) - 1;
    const Color base = kColors[index];
    const uint32_t seed = 100 + static_cast<uint32_t>(index);
    constexpr int kSize = 128;
    PaintCanvas c(kSize, kSize);
    const NoiseField clouds(4, 4, 3, seed);
    c.Shade([&](float x, float y) {
        if (x < kUnpaintedPatch && y < kUnpaintedPatch) return Color::White();
        // A gentle cloudiness and metallic flakes: enough to look like paint up close.
        float cloud = clouds(x / 32, y / 32) - 0.5f;
        float flake = Hash01(U(x), U(y), seed + 7) - 0.5f;
        return Scaled(base, 1 + 0.1f * cloud + 0.06f * flake);
    });
    return c.ToImage("paint_" + std::to_string(index + 1), false);
}

}  // namespace parkade::textures

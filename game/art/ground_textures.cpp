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
float Smoothstep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Two colours mixed by noise at several scales (patches a couple of metres across down to tufts
// of a few centimetres, the texture spanning 8 m), with fine per-texel grain; blades or crystals
// come from the grain, stretched along y for grass. No one scale dominates, so the repeat does
// not show as a pattern.
struct Patchy {
    Color a, b;
    float grain;
    uint32_t seed;
    int stretch;
    NoiseField broad{4, 4, 2, seed}, middle{16, 16, 2, seed + 2}, fine{64, 64, 2, seed + 3};

    Color operator()(float x, float y) const {
        float fineGrain = Hash01(U(x), U(y) / static_cast<uint32_t>(stretch), seed + 1) - 0.5f;
        float n = 0.5f * broad(x / 64, y / 64) + 0.3f * middle(x / 16, y / 16) +
                  0.2f * fine(x / 4, y / 4);
        Color c = Mix(a, b, std::clamp((n - 0.3f) * 2.5f, 0.0f, 1.0f));
        return Scaled(c, 1 + grain * fineGrain);
    }
};

ImageData Grass() {
    PaintCanvas c(kGround, kGround);
    const Patchy grass{Rgb(70, 136, 58), Rgb(112, 172, 72), 0.18f, 61, 4};
    const NoiseField clover(32, 32, 1, 65);
    c.Shade([&](float x, float y) {
        // Darker clumps of clover, here and there.
        float k = Smoothstep01((clover(x / 8, y / 8) - 0.72f) * 6);
        return Mix(grass(x, y), Rgb(52, 110, 48), 0.5f * k);
    });
    return EvenedOut(c.ToImage("grass", true));
}

ImageData Snow() {
    // Slightly blue-grey, so lit snow stays below white and tracks and banks read on it.
    PaintCanvas c(kGround, kGround);
    const Patchy snow{Rgb(196, 206, 222), Rgb(232, 238, 246), 0.04f, 71, 1};
    c.Shade([&](float x, float y) {
        // The odd glittering crystal.
        return Hash01(U(x), U(y), 73) > 0.996f ? Color::White() : snow(x, y);
    });
    return EvenedOut(c.ToImage("snow", true));
}

ImageData NightGround() {
    PaintCanvas c(kGround, kGround);
    c.Shade(Patchy{Rgb(24, 42, 40), Rgb(42, 66, 58), 0.14f, 81, 4});
    return EvenedOut(c.ToImage("ground_night", true));
}

// Contour lines of smooth noise read as the bright crests of small waves, between `trough` and
// `crest` colours.
ImageData Waves(const char* name, Color trough, Color crestColor) {
    PaintCanvas c(128, 128);
    const NoiseField swell(4, 4, 3, 91);
    c.Shade([&](float x, float y) {
        float n = swell(x / 32, y / 32) * 6;
        float crest = 1 - std::fabs(2 * (n - static_cast<float>(static_cast<int>(n))) - 1);
        crest = crest * crest * crest * crest;
        return Mix(trough, crestColor, 0.8f * crest);
    });
    return c.ToImage(name, true);
}

}  // namespace

ImageData Water(Environment e) {
    // The water material's colour gives it its blue; a cold or night sea is dark under it.
    switch (e) {
        case Environment::Snow:
            return Waves("water_snow", Rgb(56, 74, 96), Rgb(150, 170, 190));
        case Environment::Night:
            return Waves("water_night", Rgb(30, 40, 64), Rgb(110, 130, 170));
        case Environment::Nature:
            break;
    }
    return Waves("water", Rgb(196, 222, 244), Color::White());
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

namespace {
ImageData PaintOf(Color base, uint32_t seed, std::string name) {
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
    return c.ToImage(std::move(name), false);
}
}  // namespace

ImageData Paint(int vehicle) {
    static const Color kColors[] = {Rgb(46, 116, 222), Rgb(44, 150, 88),  Rgb(26, 160, 170),
                                    Rgb(214, 36, 40),  Rgb(250, 192, 28), Rgb(250, 122, 28)};
    const int index = std::clamp(vehicle, 1, 6) - 1;
    return PaintOf(kColors[index], 100 + static_cast<uint32_t>(index),
                   "paint_" + std::to_string(index + 1));
}

ImageData ParkedPaint(int n) {
    // Silver, plum and cream: none of them near a colour the player's vehicles wear.
    static const Color kColors[] = {Rgb(178, 182, 190), Rgb(112, 58, 116), Rgb(226, 212, 178)};
    const int index = std::clamp(n, 1, 3) - 1;
    return PaintOf(kColors[index], 200 + static_cast<uint32_t>(index),
                   "parked_paint_" + std::to_string(index + 1));
}

}  // namespace parkade::textures

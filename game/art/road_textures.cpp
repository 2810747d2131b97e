#include <algorithm>
#include <cmath>

#include "engine/assets/canvas.h"
#include "engine/assets/noise.h"
#include "engine/assets/sdf.h"
#include "game/art/texture_art.h"

namespace parkade::textures {
namespace {

constexpr int kRoad = 256;
constexpr float kTwoPi = 6.28318530718f;

uint32_t U(float v) {
    return static_cast<uint32_t>(v);
}
float Smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of an axis-aligned rectangle at a pixel centre, anti-aliased over one pixel.
float Rect(Vec2 p, Vec2 lo, Vec2 hi) {
    return std::clamp(0.5f - sdf::RoundedBox(p, lo, hi, 0), 0.0f, 1.0f);
}

// Asphalt: broad lighter and darker patches, fine grain and a few pale stones.
struct Asphalt {
    Color base;
    uint32_t seed;
    NoiseField patches{4, 4, 3, seed};

    Color operator()(float x, float y) const {
        float grain = Hash01(U(x), U(y), seed + 1) - 0.5f;
        float stone = Hash01(U(x), U(y), seed + 2) > 0.985f ? 0.1f : 0.0f;
        return Scaled(base, 1 + 0.22f * (patches(x / 64, y / 64) - 0.5f) + 0.12f * grain + stone);
    }
};

// Paint on the road wears unevenly.
struct Wear {
    NoiseField field;
    explicit Wear(uint32_t seed) : field(16, 16, 2, seed) {}
    float operator()(float x, float y) const { return 0.72f + 0.28f * field(x / 16, y / 16); }
};

// Edge lines and a dashed centre line, as coverage in [0, 1].
float Markings(Vec2 p) {
    const float edge0 = 10, edge1 = 18, half = kRoad * 0.5f;
    if (p.x < edge1 + 1) return Rect(p, {edge0, -1}, {edge1, kRoad + 1.0f});
    if (p.x > kRoad - edge1 - 1) return Rect(p, {kRoad - edge1, -1}, {kRoad - edge0, kRoad + 1.0f});
    if (std::fabs(p.x - half) < 5) return Rect(p, {half - 4, 64}, {half + 4, 192});
    return 0;
}

ImageData NatureRoad() {
    PaintCanvas c(kRoad, kRoad);
    const Color paint = Rgb(242, 242, 236);
    const Asphalt asphalt{Rgb(94, 96, 102), 11};
    const Wear wear(13);
    c.Shade([&](float x, float y) {
        float m = Markings({x, y});
        return m > 0 ? Mix(asphalt(x, y), paint, m * wear(x, y)) : asphalt(x, y);
    });
    return c.ToImage("road_nature", true);
}

ImageData NightRoad() {
    // Darker asphalt and brighter paint, with reflective studs between the centre dashes.
    PaintCanvas c(kRoad, kRoad);
    const Color paint = Rgb(255, 255, 246), stud = Rgb(255, 206, 84);
    const Asphalt asphalt{Rgb(40, 42, 52), 21};
    const Wear wear(23);
    c.Shade([&](float x, float y) {
        Vec2 p{x, y};
        float m = Markings(p);
        Color col = asphalt(x, y);
        if (m > 0) col = Mix(col, paint, m * (0.85f + 0.15f * wear(x, y)));
        float d =
            std::min((p - Vec2{kRoad * 0.5f, 16}).Length(), (p - Vec2{kRoad * 0.5f, 240}).Length());
        if (d > 24) return col;
        col = Mix(col, stud, std::clamp(3.5f - d, 0.0f, 1.0f));
        return Mix(col, stud, 0.25f * std::exp(-d * d / 60));  // a faint glint around each
    });
    return c.ToImage("road_night", true);
}

ImageData SnowRoad() {
    // Packed snow over wet asphalt, worn through along four wheel tracks that wander a little.
    PaintCanvas c(kRoad, kRoad);
    const Color snow = Rgb(234, 240, 248), slush = Rgb(176, 184, 198);
    const Asphalt wet{Rgb(72, 76, 88), 33};
    const NoiseField drifts(8, 8, 3, 31), packing(32, 32, 3, 41), sway(8, 8, 2, 37);
    const float tracks[] = {0.18f, 0.37f, 0.63f, 0.82f};
    float wander[kRoad];  // sideways drift of the tracks, per row
    for (int y = 0; y < kRoad; ++y) {
        float v = static_cast<float>(y) + 0.5f;
        wander[y] = 3 * std::sin(kTwoPi * v / kRoad) + 4 * (sway(1, v / 32) - 0.5f);
    }
    c.Shade([&](float x, float y) {
        float cover = 0.9f + 0.1f * drifts(x / 32, y / 32);
        float drift = wander[static_cast<int>(y)], inTrack = 0;
        for (float t : tracks)
            inTrack = std::max(inTrack, Smoothstep(12, 6, std::fabs(x - t * kRoad - drift)));
        if (inTrack > 0) {
            float worn = 0.4f + 0.45f * packing(x / 8, y / 8);
            cover = std::min(cover, 1 - inTrack * (1 - worn));
        }
        Color top = Mix(slush, snow, Smoothstep(0.5f, 0.95f, cover));
        top = Scaled(top, 0.97f + 0.06f * (Hash01(U(x), U(y), 43) - 0.5f));
        return Mix(wet(x, y), top, Smoothstep(0.2f, 0.6f, cover));
    });
    return c.ToImage("road_snow", true);
}

}  // namespace

ImageData Road(Environment e) {
    switch (e) {
        case Environment::Snow:
            return SnowRoad();
        case Environment::Night:
            return NightRoad();
        case Environment::Nature:
            break;
    }
    return NatureRoad();
}

ImageData BayMarking() {
    // A white outline on a transparent bay, 128 x 256 texels for a bay about twice as long as
    // wide; clamped, as it is laid once per bay.
    PaintCanvas c(128, 256);
    const Wear wear(53);
    c.Shade([&](float x, float y) {
        float ring = std::fabs(sdf::RoundedBox({x, y}, {6, 6}, {122, 250}, 0)) - 6;
        float a = std::clamp(0.5f - ring, 0.0f, 1.0f) * wear(x, y);
        return Color{1, 1, 1, a};
    });
    return c.ToImage("bay_marking", false);
}

}  // namespace parkade::textures

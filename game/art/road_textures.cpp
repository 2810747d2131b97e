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

// Edge lines and a dashed centre line, as coverage in [0, 1]. The texture spans the road's
// width and 8 m of its length: a 3 m dash and a 5 m gap, edge lines 25 cm wide.
constexpr float kDash0 = 80, kDash1 = 176;
float Markings(Vec2 p, float inset = 10) {
    const float edge0 = inset, edge1 = inset + 8, half = kRoad * 0.5f;
    if (p.x < edge1 + 1) return Rect(p, {edge0, -1}, {edge1, kRoad + 1.0f});
    if (p.x > kRoad - edge1 - 1) return Rect(p, {kRoad - edge1, -1}, {kRoad - edge0, kRoad + 1.0f});
    if (std::fabs(p.x - half) < 5) return Rect(p, {half - 4, kDash0}, {half + 4, kDash1});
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
    // Darker asphalt and brighter paint, with reflective studs in the gaps of the centre line.
    PaintCanvas c(kRoad, kRoad);
    const Color paint = Rgb(255, 255, 246), stud = Rgb(255, 206, 84);
    const Asphalt asphalt{Rgb(40, 42, 52), 21};
    const Wear wear(23);
    c.Shade([&](float x, float y) {
        Vec2 p{x, y};
        float m = Markings(p);
        Color col = asphalt(x, y);
        if (m > 0) col = Mix(col, paint, m * (0.85f + 0.15f * wear(x, y)));
        float d = std::min((p - Vec2{kRoad * 0.5f, 0}).Length(),
                           (p - Vec2{kRoad * 0.5f, kRoad}).Length());
        if (d > 24) return col;
        col = Mix(col, stud, std::clamp(3.5f - d, 0.0f, 1.0f));
        return Mix(col, stud, 0.25f * std::exp(-d * d / 60));  // a faint glint around each
    });
    return c.ToImage("road_night", true);
}

ImageData SnowRoad() {
    // Ploughed wet asphalt: snow banked against grey kerbs at both sides, white edge lines, dark
    // wet wheel tracks in each lane and grey slush left between them.
    PaintCanvas c(kRoad, kRoad);
    const Color bank = Rgb(236, 242, 250), slush = Rgb(150, 156, 168), paint = Rgb(240, 244, 248);
    const Color kerb = Rgb(128, 132, 140), joint = Rgb(80, 84, 92);
    const Asphalt wet{Rgb(82, 86, 98), 33};
    const NoiseField drifts(8, 8, 3, 31), lumps(4, 16, 3, 35), sway(8, 8, 2, 37);
    const Wear wear(39);
    const float tracks[] = {46, 98, 158, 210};  // two wheels in each of two lanes
    float wander[kRoad];                        // sideways drift of the tracks, per row
    for (int y = 0; y < kRoad; ++y) {
        float v = static_cast<float>(y) + 0.5f;
        wander[y] = 2 * std::sin(kTwoPi * v / kRoad) + 3 * (sway(1, v / 32) - 0.5f);
    }
    c.Shade([&](float x, float y) {
        // The bank's inner edge is lumpy; past it, a kerb stone with a joint every metre.
        float side = std::min(x, kRoad - x);
        float bankEdge = 10 + 5 * lumps(x < kRoad * 0.5f ? 0.5f : 2.5f, y / 16);
        if (side < bankEdge) return Scaled(bank, 0.94f + 0.08f * drifts(x / 8, y / 8));
        if (side < bankEdge + 7) {
            float j = std::fmod(y, 32.0f);
            return (j < 1.5f) ? joint : Scaled(kerb, 0.95f + 0.1f * Hash01(U(x), U(y), 45));
        }
        Color col = wet(x, y);
        float drift = wander[static_cast<int>(y)], inTrack = 0;
        for (float t : tracks)
            inTrack = std::max(inTrack, Smoothstep(14, 6, std::fabs(x - t - drift)));
        // Slush between and beside the tracks, thinner where the wheels ran.
        float cover = Smoothstep(0.35f, 0.75f, drifts(x / 32, y / 32)) * (1 - inTrack);
        col = Mix(col, slush, 0.75f * cover);
        col = Mix(col, Rgb(52, 56, 66), 0.7f * inTrack);  // wet and dark where the tyres ran
        float m = Markings({x, y}, 26);
        if (m > 0) col = Mix(col, paint, m * (0.6f + 0.4f * wear(x, y)));
        return col;
    });
    return c.ToImage("road_snow", true);
}

ImageData SnowPaving() {
    // A ploughed yard: the snow road's wet asphalt and grey slush, with no tracks or markings.
    PaintCanvas c(kRoad, kRoad);
    const Color slush = Rgb(150, 156, 168);
    const Asphalt wet{Rgb(82, 86, 98), 33};
    const NoiseField drifts(8, 8, 3, 31);
    c.Shade([&](float x, float y) {
        // Thinner than on the road: a yard's slush is churned flat, and its repeat must not show.
        float cover = Smoothstep(0.2f, 0.9f, drifts(x / 32, y / 32));
        return Mix(wet(x, y), slush, 0.2f + 0.3f * cover);
    });
    return EvenedOut(c.ToImage("paving_snow", true));
}

}  // namespace

ImageData Paving(Environment e) {
    // The roads' own asphalt, tiling both ways, for the paved yards.
    switch (e) {
        case Environment::Snow:
            return SnowPaving();
        case Environment::Night: {
            PaintCanvas c(kRoad, kRoad);
            const Asphalt asphalt{Rgb(40, 42, 52), 21};
            c.Shade([&](float x, float y) { return asphalt(x, y); });
            return EvenedOut(c.ToImage("paving_night", true));
        }
        case Environment::Nature:
            break;
    }
    PaintCanvas c(kRoad, kRoad);
    const Asphalt asphalt{Rgb(94, 96, 102), 11};
    c.Shade([&](float x, float y) { return asphalt(x, y); });
    return EvenedOut(c.ToImage("paving_nature", true));
}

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

ImageData ContactShadow() {
    // The soft dark patch under a vehicle: darkest under the body, fading out past its edges.
    // Clamped; white, so only alpha varies (the material makes it dark).
    constexpr int kSize = 64;
    PaintCanvas c(kSize, kSize);
    c.Shade([&](float x, float y) {
        // The quad is 1.4 times the vehicle's width and 1.3 times its length: the box's edge
        // lies on the vehicle's length, and the fade reaches out past the bumpers.
        const float inset = 7;
        float d = sdf::RoundedBox({x, y}, {inset, inset}, {kSize - inset, kSize - inset}, 6);
        float a = 0.8f * Smoothstep(6.5f, -2, d);
        return Color{1, 1, 1, a};
    });
    return c.ToImage("contact_shadow", false);
}

}  // namespace parkade::textures

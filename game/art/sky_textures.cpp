#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/canvas.h"
#include "engine/assets/noise.h"
#include "game/art/texture_art.h"

namespace parkade::textures {
namespace {

constexpr int kWidth = 512, kHeight = 256;
constexpr float kPi = std::numbers::pi_v<float>;

float Smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Elevation of a row's centre in radians: +pi/2 on the top row, 0 at the horizon.
float Elevation(float y) {
    return kPi * 0.5f - kPi * y / kHeight;
}
float Azimuth(float x) {
    return 2 * kPi * x / kWidth;
}

// Day-sky gradient: horizon colour rising to the zenith colour, and a hazy band below.
Color Gradient(float el, Color zenith, Color horizon, Color below) {
    if (el >= 0) return Mix(horizon, zenith, std::pow(el / (kPi * 0.5f), 0.55f));
    return Mix(horizon, below, std::min(1.0f, -el * 5));
}

// Paints the sky row by row: `f(x, y, el, background)` gives each texel above the horizon from
// the row's gradient colour; below the horizon the gradient alone.
template <class F>
ImageData PaintSky(const char* name, Color zenith, Color horizon, Color below, F f) {
    PaintCanvas c(kWidth, kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const float y = static_cast<float>(row) + 0.5f, el = Elevation(y);
        const Color background = Gradient(el, zenith, horizon, below);
        for (int col = 0; col < kWidth; ++col)
            c.At(col, row) =
                el > 0 ? f(static_cast<float>(col) + 0.5f, y, el, background) : background;
    }
    return c.ToImage(name, true);
}

// Cloud density in [0, 1], repeating around the compass; rows near the horizon squeeze the
// noise so the clouds seem to lie on a far-off layer.
struct Clouds {
    NoiseField field;
    explicit Clouds(uint32_t seed) : field(8, 32, 5, seed) {}
    float operator()(float x, float y, float el) const {
        float squeeze = 1 + 1.2f * (1 - std::min(el / 0.6f, 1.0f));
        return field(x / 64, y * squeeze / 32);
    }
};

ImageData NatureSky() {
    const Clouds clouds(201);
    return PaintSky("sky_nature", Rgb(58, 128, 222), Rgb(196, 226, 250), Rgb(172, 196, 218),
                    [&](float x, float y, float el, Color sky) {
                        float band =
                            Smoothstep(0.02f, 0.12f, el) * (1 - Smoothstep(0.8f, 1.35f, el));
                        if (band <= 0) return sky;
                        float d = clouds(x, y, el);
                        float cover = Smoothstep(0.47f, 0.64f, d) * band;
                        if (cover <= 0) return sky;
                        // Brighter tops and greyer undersides: compare with the density a little
                        // lower down.
                        float lift = std::clamp(0.6f + (d - clouds(x, y + 3, el)) * 8, 0.0f, 1.0f);
                        return Mix(sky, Mix(Rgb(206, 216, 232), Color::White(), lift), cover);
                    });
}

ImageData SnowSky() {
    // A pale, low overcast: the whole dome clouded, with slightly darker heavy patches.
    const Clouds clouds(211);
    return PaintSky("sky_snow", Rgb(166, 178, 196), Rgb(228, 232, 238), Rgb(210, 216, 224),
                    [&](float x, float y, float el, Color sky) {
                        float d = clouds(x, y, el);
                        return Mix(
                            Scaled(sky, 0.96f + 0.08f * d), Rgb(190, 198, 212),
                            0.55f * Smoothstep(0.45f, 0.72f, d) * Smoothstep(0.0f, 0.15f, el));
                    });
}

ImageData NightSky() {
    const float moonAz = 0.62f * 2 * kPi, moonEl = 0.6f, moonRadius = 0.065f;
    const float pixel = kPi / kHeight;  // angular size of one row
    const float cosMoonEl = std::cos(moonEl), sinMoonEl = std::sin(moonEl);
    return PaintSky(
        "sky_night", Rgb(6, 10, 30), Rgb(30, 44, 88), Rgb(14, 20, 40),
        [&](float x, float y, float el, Color sky) {
            // Stars: fewer per texel towards the zenith, where a texel covers less of the sky.
            const auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
            float chance = 0.004f * std::cos(el) * Smoothstep(0.03f, 0.15f, el);
            if (Hash01(ux, uy, 221) < chance) {
                float bright = 0.45f + 0.55f * Hash01(ux, uy, 223);
                sky = Mix(sky, Mix(Rgb(200, 214, 255), Rgb(255, 240, 210), Hash01(ux, uy, 227)),
                          bright);
            }
            // The moon with a soft halo and a few darker seas, where the halo is worth drawing.
            float az = Azimuth(x);
            float cosAngle =
                std::sin(el) * sinMoonEl + std::cos(el) * cosMoonEl * std::cos(az - moonAz);
            if (cosAngle < 0.85f) return sky;
            float angle = std::acos(std::min(cosAngle, 1.0f));
            sky = Mix(sky, Rgb(120, 140, 190), 0.35f * std::exp(-angle * angle / 0.02f));
            float disc = std::clamp((moonRadius - angle) / pixel + 0.5f, 0.0f, 1.0f);
            if (disc <= 0) return sky;
            float dx = (az - moonAz) * cosMoonEl / moonRadius, dy = (el - moonEl) / moonRadius;
            float sea = std::max({Smoothstep(0.38f, 0.3f, std::hypot(dx + 0.3f, dy - 0.2f)),
                                  Smoothstep(0.28f, 0.2f, std::hypot(dx - 0.35f, dy + 0.1f)),
                                  Smoothstep(0.22f, 0.15f, std::hypot(dx + 0.05f, dy + 0.45f))});
            return Mix(sky, Mix(Rgb(250, 246, 228), Rgb(206, 204, 192), sea), disc);
        });
}

}  // namespace

ImageData Sky(Environment e) {
    switch (e) {
        case Environment::Snow:
            return SnowSky();
        case Environment::Night:
            return NightSky();
        case Environment::Nature:
            break;
    }
    return NatureSky();
}

}  // namespace parkade::textures

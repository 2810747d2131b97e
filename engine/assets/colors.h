#pragma once
// Colour helpers shared by the mesh, texture and sprite generators.
#include "engine/math/vec.h"

namespace parkade {

// 0..255 channels, as a palette is written down.
constexpr Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

constexpr Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// rgb times brightness, alpha kept.
constexpr Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace parkade

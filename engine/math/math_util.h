#pragma once
// Rounding, float comparison and smoothing helpers used by scripts.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/vec.h"

namespace parkade {

// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2 (banker's rounding).
inline float RoundHalfToEven(float v) { return std::nearbyint(v); }
inline int32_t RoundHalfToEvenInt(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// 2.5 -> 3, -2.5 -> -3.
inline double RoundHalfAwayFromZero(double v) { return std::round(v); }

// True when a and b differ by no more than a few float steps of their magnitude. Near zero only
// a few times the smallest positive float counts as zero, so a tiny but real value is not 0.
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) <
           std::fmax(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

// Critically damped spring towards `target`; the caller keeps `velocity` between calls.
// smoothTime is roughly the time to reach the target; dt is the frame time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = INFINITY);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = INFINITY);

}  // namespace parkade

#pragma once
// Signed distances to 2D shapes (negative inside), the vector art the interface sprites are drawn
// from: shapes combine with min/max and their edges are anti-aliased by coverage in PaintCanvas.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/vec.h"

namespace parkade::sdf {

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Circle(Vec2 p, Vec2 c, float r) {
    return (p - c).Length() - r;
}

inline float Ring(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::fabs((p - c).Length() - r) - halfWidth;
}

// Axis-aligned box from corner `lo` to `hi` with corners rounded by `radius`.
inline float RoundedBox(Vec2 p, Vec2 lo, Vec2 hi, float radius) {
    Vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f - Vec2{radius, radius};
    Vec2 q{std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke from a to b with round caps.
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * t).Length() - halfWidth;
}

// A stroke along the circle (c, r) from angle a0 sweeping `sweep` radians (angles as atan2 of
// the coordinates in use), with round caps.
inline float Arc(Vec2 p, Vec2 c, float r, float a0, float sweep, float halfWidth) {
    constexpr float kTwoPi = 6.28318530718f;
    Vec2 d = p - c;
    float t = std::fmod(std::atan2(d.y, d.x) - a0, kTwoPi);
    if (t < 0) t += kTwoPi;
    if (t <= sweep) return std::fabs(d.Length() - r) - halfWidth;
    Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r;
    Vec2 e1 = c + Vec2{std::cos(a0 + sweep), std::sin(a0 + sweep)} * r;
    return std::min((p - e0).Length(), (p - e1).Length()) - halfWidth;
}

// Any simple polygon, either winding.
inline float Polygon(Vec2 p, std::span<const Vec2> v) {
    float d = Dot(p - v[0], p - v[0]), s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
    }
    return s * std::sqrt(d);
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float cut) {
    return std::max(a, -cut);
}

}  // namespace parkade::sdf

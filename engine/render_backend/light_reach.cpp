#include "engine/render_backend/light_reach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parkade {

void LightReachBounds(const LocalLightData& l, Vec3& mn, Vec3& mx) {
    const float r = l.range;
    mn = l.position - Vec3{r, r, r};
    mx = l.position + Vec3{r, r, r};
    if (l.kind != LightKind::Spot) return;
    const float half = std::clamp(l.spotAngleDegrees, 1.0f, 179.0f) * 0.5f *
                       std::numbers::pi_v<float> / 180.0f;
    if (half >= std::numbers::pi_v<float> * 0.5f) return;
    Vec3 d = l.direction.Normalized();
    if (d.LengthSquared() < 0.5f) return;
    // Along each axis the cone reaches furthest on its cap: the whole range where the axis lies
    // inside the cone, else at the cap's edge nearest the axis; never less than the apex.
    auto reach = [half, r](float cosToAxis) {
        float angle = std::acos(std::clamp(cosToAxis, -1.0f, 1.0f));
        return angle <= half ? r : std::max(0.0f, r * std::cos(angle - half));
    };
    for (int i = 0; i < 3; ++i) {
        float di = d[i];
        float up = reach(di), down = reach(-di);
        // A little slack: the cone's edge is soft only inside it.
        mn[i] = l.position[i] - down - 1e-3f * r;
        mx[i] = l.position[i] + up + 1e-3f * r;
    }
}

size_t LightsReachingBox(std::span<const LocalLightData* const> lights, Vec3 mn, Vec3 mx,
                         std::span<uint8_t> out) {
    size_t n = 0;
    for (size_t i = 0; i < lights.size() && n < out.size(); ++i) {
        const LocalLightData& l = *lights[i];
        if (!(l.range > 0) || !(l.intensity > 0)) continue;
        // Distance from the light to the nearest point of the box.
        Vec3 nearest{std::clamp(l.position.x, mn.x, mx.x), std::clamp(l.position.y, mn.y, mx.y),
                     std::clamp(l.position.z, mn.z, mx.z)};
        if (!((l.position - nearest).LengthSquared() < l.range * l.range)) continue;
        if (l.kind == LightKind::Spot) {
            Vec3 lo, hi;
            LightReachBounds(l, lo, hi);
            if (lo.x > mx.x || hi.x < mn.x || lo.y > mx.y || hi.y < mn.y || lo.z > mx.z ||
                hi.z < mn.z)
                continue;
        }
        out[n++] = static_cast<uint8_t>(i);
    }
    return n;
}

}  // namespace parkade

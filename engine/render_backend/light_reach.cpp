#include "engine/render_backend/light_reach.h"

#include <algorithm>

namespace parkade {

size_t LightsReachingBox(std::span<const LocalLightData* const> lights, Vec3 mn, Vec3 mx,
                         std::span<uint8_t> out) {
    size_t n = 0;
    for (size_t i = 0; i < lights.size() && n < out.size(); ++i) {
        const LocalLightData& l = *lights[i];
        if (!(l.range > 0) || !(l.intensity > 0)) continue;
        // Distance from the light to the nearest point of the box.
        Vec3 nearest{std::clamp(l.position.x, mn.x, mx.x), std::clamp(l.position.y, mn.y, mx.y),
                     std::clamp(l.position.z, mn.z, mx.z)};
        if ((l.position - nearest).LengthSquared() < l.range * l.range)
            out[n++] = static_cast<uint8_t>(i);
    }
    return n;
}

}  // namespace parkade

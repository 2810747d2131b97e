/*
 * Builds the sky sphere as a grid of latitude and longitude: one pass places rows of vertices from
 * zenith to nadir, a second joins neighbouring rows with triangles. The two passes share one rule,
 * that a row holds segments + 1 vertices, so changing a row's length means changing at() as well.
 * With 3 segments and 2 rings the result is 12 vertices and 6 triangles.
 */
#include "engine/render_backend/sky_dome.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parkade {

SkyDome BuildSkyDome(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    constexpr float kPi = std::numbers::pi_v<float>;
    SkyDome d;
    // Row r holds segments + 1 vertices; on the two poles each stands at its segment's middle.
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float theta = v * kPi;
        bool pole = r == 0 || r == rings;
        for (int s = 0; s <= segments; ++s) {
            float u = (static_cast<float>(s) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
            // The middle of the texture, u = 0.5, gives phi = 0, which faces +z.
            float phi = (u - 0.5f) * 2 * kPi;
            // The poles get exact values because sin(π) in floats is not quite zero and would
            // leave the nadir's vertices slightly apart.
            float ring = pole ? 0.0f : std::sin(theta);
            d.directions.push_back({ring * std::sin(phi), pole ? (r == 0 ? 1.0f : -1.0f)
                                                               : std::cos(theta),
                                    ring * std::cos(phi)});
            d.uvs.push_back({u, v});
        }
    }
    auto at = [segments](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), e = at(r + 1, s);
            // A pole row's vertex sits in its segment's middle: one triangle to the next row.
            if (r == 0) {
                d.indices.insert(d.indices.end(), {a, c, e});
            } else if (r == rings - 1) {
                d.indices.insert(d.indices.end(), {a, b, e});
            } else {
                d.indices.insert(d.indices.end(), {a, b, e, b, c, e});
            }
        }
    return d;
}

}  // namespace parkade

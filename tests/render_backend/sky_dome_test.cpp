// The textured sky's sphere: its per-vertex texture coordinates must be the mapping the sky
// texture is drawn for, and the sphere must be closed, or a wrong patch or a hole shows in the sky.
#include "engine/render_backend/sky_dome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

namespace parkade {
namespace {

constexpr float kSkyPi = std::numbers::pi_v<float>;

TEST(SkyDome, VertexCoordinatesFollowTheSkyTexturesMapping) {
    const int segments = 12, rings = 6;
    SkyDome d = BuildSkyDome(segments, rings);
    ASSERT_EQ(d.directions.size(), d.uvs.size());
    for (size_t i = 0; i < d.directions.size(); ++i) {
        const Vec3 dir = d.directions[i];
        const Vec2 uv = d.uvs[i];
        EXPECT_NEAR(dir.Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(uv.y, std::acos(std::clamp(dir.y, -1.0f, 1.0f)) / kSkyPi, 1e-5f) << i;
        bool pole = std::abs(dir.y) > 0.9999f;
        bool seam = uv.x < 1e-6f || uv.x > 1 - 1e-6f;
        if (pole || seam) continue;  // the longitude of a pole or of the wrap is the row's own
        EXPECT_NEAR(uv.x, std::atan2(dir.x, dir.z) / (2 * kSkyPi) + 0.5f, 1e-5f) << i;
    }
}

TEST(SkyDome, TheSphereIsClosedEveryEdgeSharedByTwoTriangles) {
    for (auto [segments, rings] : {std::pair{3, 2}, std::pair{48, 24}}) {
        SkyDome d = BuildSkyDome(segments, rings);
        ASSERT_EQ(d.indices.size() % 3, 0u);
        // Count edges by position, so the seam's duplicated column joins its other side.
        auto key = [&d](uint32_t i) {
            Vec3 p = d.directions[i];
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                   std::lround(p.z * 1e4f));
        };
        std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
        for (size_t t = 0; t < d.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                auto a = key(d.indices[t + e]), b = key(d.indices[t + (e + 1) % 3]);
                if (a == b) continue;  // the poles' own edges have no length
                edges[a < b ? std::pair{a, b} : std::pair{b, a}]++;
            }
        for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << segments << "x" << rings;
        EXPECT_EQ(d.indices.size(), static_cast<size_t>(segments * (rings - 1) * 2 * 3));
    }
}

}  // namespace
}  // namespace parkade

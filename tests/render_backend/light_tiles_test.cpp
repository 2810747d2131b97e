// The parts of the screen a lamp-lit object is drawn in, each with the lamps that can light it
// there: a lamp left out where it reaches leaves a dark patch, a pixel in two parts is drawn
// twice, and a lamp kept everywhere saves nothing.
#include "engine/render_backend/light_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render_backend/camera_math.h"
#include "engine/render_backend/light_reach.h"

namespace parkade {
namespace {

bool Inside(Vec3 p, Vec3 mn, Vec3 mx) {
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z &&
           p.z <= mx.z;
}

TEST(LightReachBounds, HoldsTheSpotsConeAndLittleMore) {
    struct Case {
        const char* what;
        Vec3 direction;
        float angle;
    };
    const Case cases[] = {
        {"ahead, narrow", {0, 0, 1}, 30},
        {"down, wide", {0, -1, 0}, 120},
        {"slanted", {1, -1, 0.5f}, 55},
        {"backwards", {0, 0, -1}, 10},
    };
    for (const Case& c : cases) {
        LocalLightData l;
        l.kind = LightKind::Spot;
        l.position = {3, 2, -1};
        l.direction = c.direction;
        l.spotAngleDegrees = c.angle;
        l.range = 12;
        Vec3 mn, mx;
        LightReachBounds(l, mn, mx);
        // Points over the cone, out to the range, stay in the box.
        const Vec3 d = c.direction.Normalized();
        const Vec3 side = std::fabs(d.y) > 0.9f ? Vec3::Right() : Vec3::Up();
        const Vec3 u = Cross(d, side).Normalized(), v = Cross(d, u);
        const float half = c.angle * 0.5f * 3.14159265f / 180.0f;
        Vec3 far = l.position;
        for (int a = 0; a < 36; ++a)
            for (float t : {0.0f, 0.5f, 1.0f}) {
                float turn = static_cast<float>(a) * 3.14159265f / 18.0f;
                Vec3 ray = d * std::cos(half * t) +
                           (u * std::cos(turn) + v * std::sin(turn)) * std::sin(half * t);
                Vec3 p = l.position + ray * l.range;
                EXPECT_TRUE(Inside(p, mn, mx)) << c.what;
                if (t == 0) far = p;
            }
        EXPECT_TRUE(Inside(far, mn, mx)) << c.what;
        // Much smaller than the sphere's cube along the way it points.
        const float cube = 8 * l.range * l.range * l.range;
        EXPECT_LT((mx.x - mn.x) * (mx.y - mn.y) * (mx.z - mn.z), cube * 0.75f) << c.what;
    }
    LocalLightData point;
    point.position = {1, 2, 3};
    point.range = 5;
    Vec3 mn, mx;
    LightReachBounds(point, mn, mx);
    EXPECT_EQ(mn, (Vec3{-4, -3, -2}));
    EXPECT_EQ(mx, (Vec3{6, 7, 8}));
}

TEST(LightsReachingBox, LeavesOutASpotPointingAway) {
    LocalLightData ahead, away;
    for (LocalLightData* l : {&ahead, &away}) {
        l->kind = LightKind::Spot;
        l->position = {0, 1, 0};
        l->range = 20;
        l->spotAngleDegrees = 50;
    }
    ahead.direction = {0, 0, 1};
    away.direction = {0, 0, -1};
    const LocalLightData* lights[] = {&ahead, &away};
    uint8_t out[8];
    ASSERT_EQ(LightsReachingBox(lights, {-2, 0, 5}, {2, 2, 8}, out), 1u);
    EXPECT_EQ(out[0], 0);
}

// A camera over a 100 m square of ground, looking down the road at lamps along it.
struct GroundView {
    static constexpr int kWidth = 768, kHeight = 432;
    Mat4 viewProj;
    CameraData cam;
    Vec3 mn{-50, 0, -50}, mx{50, 0, 50};
    std::vector<LocalLightData> lamps;
    std::vector<const LocalLightData*> lights;
    GroundView() {
        cam.position = {0, 4, -48};
        cam.rotation = Quat::Euler(12, 0, 0);
        viewProj = ProjectionMatrix(cam, static_cast<float>(kWidth) / kHeight) * ViewMatrix(cam);
        for (int i = 0; i < 6; ++i) {
            LocalLightData l;
            l.position = {i % 2 ? -4.5f : 4.5f, 4.7f, -30.0f + 14.0f * static_cast<float>(i)};
            l.range = 14;
            lamps.push_back(l);
        }
        LocalLightData head;
        head.kind = LightKind::Spot;
        head.position = {0, 0.8f, -44};
        head.direction = {0, 0, 1};
        head.range = 30;
        head.spotAngleDegrees = 55;
        lamps.push_back(head);
        for (const LocalLightData& l : lamps) lights.push_back(&l);
    }
    // The target's pixel a world point lands on; false off the target.
    bool Pixel(Vec3 p, int& x, int& y) const {
        Vec4 c = viewProj * Vec4{p.x, p.y, p.z, 1};
        if (c.w <= cam.nearZ) return false;
        x = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * kWidth);
        y = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * kHeight);
        return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
    }
};

TEST(LightTiler, CoversTheObjectOnceWithEveryLampWhereItLights) {
    GroundView g;
    LightTiler tiler;
    const std::vector<LitTile>& tiles = tiler.Split(g.viewProj, g.cam.nearZ, g.mn, g.mx, g.lights,
                                                    g.kWidth, g.kHeight, 64);
    ASSERT_FALSE(tiles.empty());
    std::vector<int> owner(static_cast<size_t>(g.kWidth) * g.kHeight, -1);
    int twice = 0;
    size_t full = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const LitTile& t = tiles[i];
        if (t.lights == (1u << g.lights.size()) - 1) ++full;
        for (int y = t.y; y < t.y + t.height; ++y)
            for (int x = t.x; x < t.x + t.width; ++x) {
                int& o = owner[static_cast<size_t>(y) * g.kWidth + x];
                if (o >= 0) ++twice;
                o = static_cast<int>(i);
            }
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(full, 0u) << "no part needs all seven lights";
    // Every point of the ground a light reaches (inside its cone, for the spot) is drawn with it.
    int lit = 0;
    for (float z = -50; z <= 50; z += 0.5f)
        for (float x = -50; x <= 50; x += 0.5f) {
            int px, py;
            if (!g.Pixel({x, 0, z}, px, py)) continue;
            const int o = owner[static_cast<size_t>(py) * g.kWidth + px];
            ASSERT_GE(o, 0) << "ground at " << x << ", " << z << " not drawn";
            for (size_t k = 0; k < g.lights.size(); ++k) {
                const LocalLightData& l = *g.lights[k];
                Vec3 to = Vec3{x, 0, z} - l.position;
                if (to.Length() >= l.range) continue;
                if (l.kind == LightKind::Spot &&
                    Dot(to.Normalized(), l.direction) < std::cos(27.5f * 3.14159265f / 180.0f))
                    continue;
                ++lit;
                EXPECT_TRUE(tiles[static_cast<size_t>(o)].lights & (1u << k))
                    << "light " << k << " missing at " << x << ", " << z;
            }
        }
    EXPECT_GT(lit, 1000);
}

TEST(BoxOnTarget, ClipsAtTheNearPlaneAndMissesWhatIsBehind) {
    GroundView g;
    LitTile r;
    // A box round the camera covers the whole target.
    ASSERT_TRUE(BoxOnTarget(g.viewProj, g.cam.position - Vec3{1, 1, 1},
                            g.cam.position + Vec3{1, 1, 1}, g.cam.nearZ, g.kWidth, g.kHeight, r));
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, g.kWidth);
    EXPECT_EQ(r.height, g.kHeight);
    // Behind the camera: nothing.
    EXPECT_FALSE(BoxOnTarget(g.viewProj, {-1, 0, -60}, {1, 2, -58}, g.cam.nearZ, g.kWidth,
                             g.kHeight, r));
    // A small box ahead: a small rectangle round the pixel of its centre.
    ASSERT_TRUE(BoxOnTarget(g.viewProj, {-0.5f, 0, -20.5f}, {0.5f, 1, -19.5f}, g.cam.nearZ,
                            g.kWidth, g.kHeight, r));
    int cx, cy;
    ASSERT_TRUE(g.Pixel({0, 0.5f, -20}, cx, cy));
    EXPECT_TRUE(cx >= r.x && cx < r.x + r.width && cy >= r.y && cy < r.y + r.height);
    EXPECT_LT(r.width, 40);
}

}  // namespace
}  // namespace parkade

/*
 * Checks how large a bounding sphere appears in pixels and which objects that size rules out.
 * ScreenSizeCull is built from a camera, a row count and limits; RadiusPixels turns a box and its
 * depth into a radius, and TooSmall and Far judge that radius. The expected values are worked out
 * here from the projection of a sphere. The last test runs the same rule through NullRenderer and
 * its counters.
 */
#include "engine/render_backend/screen_size_cull.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render_backend/null_renderer.h"

namespace parkade {
namespace {

// A box whose bounding sphere has radius `r` around `centre`.
void SphereBox(Vec3 centre, float r, Vec3& mn, Vec3& mx) {
    // A cube's corner lies half·√3 from its centre, so this half side puts the corners exactly on
    // the sphere.
    float half = r / std::sqrt(3.0f);
    mn = centre - Vec3{half, half, half};
    mx = centre + Vec3{half, half, half};
}

TEST(ScreenSizeCullTest, RadiusIsTheSpheresProjectionAndNeverSmallerForWhatIsClose) {
    CameraData camera;  // 60° high
    const ScreenSizeCull size(camera, 720, {});
    // Pixels for a slope of one from the view axis: half of the 720 rows over tan 30°, about
    // 623.5.
    const float perSlope = 360 / std::tan(30 * 3.14159265f / 180);
    // A sphere's outline has the slope r / √(depth² − r²), not r / depth. Radius 3 at depth 5
    // gives 3/4, about 468 pixels. Once depth is no more than r there is no outline, and the
    // radius is infinite so that nothing close is dropped.
    struct Case {
        float r, depth, pixels;
    } cases[] = {
        {1, 100, perSlope / std::sqrt(9999.0f)},
        {0.5f, 400, perSlope * 0.5f / std::sqrt(160000 - 0.25f)},
        {3, 5, perSlope * 3 / 4},
        {3, 3, INFINITY},    // the camera on the sphere
        {3, 1, INFINITY},    // inside it
        {3, -50, INFINITY},  // behind: left to the view's own cull
    };
    for (const Case& c : cases) {
        Vec3 mn, mx;
        SphereBox({0, 0, 0}, c.r, mn, mx);
        float got = size.RadiusPixels(mn, mx, c.depth);
        // Infinity minus infinity is NaN, which EXPECT_NEAR would fail, so infinite sizes are
        // checked apart.
        if (std::isinf(c.pixels))
            EXPECT_TRUE(std::isinf(got)) << c.r << " at " << c.depth;
        else
            EXPECT_NEAR(got, c.pixels, c.pixels * 1e-4f) << c.r << " at " << c.depth;
    }
}

TEST(ScreenSizeCullTest, JudgesBySizeOnScreenNotByDistance) {
    CameraData camera;
    camera.fovYDegrees = 60;
    const int rows = 432;  // 720 at a render scale of 0.6
    const ScreenSizeCull size(camera, rows, {});
    Vec3 mn, mx;
    // With 432 rows a slope of one is about 374 pixels, so the cone's radius is about 0.94 pixels
    // at 200, 1.9 at 100 and 19 at 10. The default limits must fall between these.
    SphereBox({}, 0.5f, mn, mx);  // a cone
    EXPECT_TRUE(size.TooSmall(size.RadiusPixels(mn, mx, 200)));
    EXPECT_FALSE(size.TooSmall(size.RadiusPixels(mn, mx, 100)));
    EXPECT_TRUE(size.Far(size.RadiusPixels(mn, mx, 100)));
    EXPECT_FALSE(size.Far(size.RadiusPixels(mn, mx, 10)));
    // Radius 40 at depth 900 is still about 16.6 pixels, so it is neither too small nor far.
    SphereBox({}, 40, mn, mx);  // a building, further than the cone that went
    EXPECT_FALSE(size.TooSmall(size.RadiusPixels(mn, mx, 900)));
    EXPECT_FALSE(size.Far(size.RadiusPixels(mn, mx, 900)));

    // Fewer rows (a lower render scale) make everything smaller; limits of 0 keep everything.
    const ScreenSizeCull coarse(camera, rows / 2, {});
    SphereBox({}, 0.5f, mn, mx);
    EXPECT_NEAR(coarse.RadiusPixels(mn, mx, 60), size.RadiusPixels(mn, mx, 60) / 2, 1e-4f);
    const ScreenSizeCull all(camera, rows, {0, 0});
    EXPECT_FALSE(all.TooSmall(all.RadiusPixels(mn, mx, 999)));
    EXPECT_FALSE(all.Far(all.RadiusPixels(mn, mx, 999)));
}

TEST(ScreenSizeCullTest, TheNullRendererCountsWhatIsTooSmallAmongTheCulled) {
    NullRenderer r;
    MeshData cube;
    cube.vertices = {{{-0.5f, -0.5f, -0.5f}, {0, 1, 0}, {}, {}},
                     {{0.5f, 0.5f, 0.5f}, {0, 1, 0}, {}, {}},
                     {{0.5f, -0.5f, 0.5f}, {0, 1, 0}, {}, {}}};
    cube.indices = {0, 1, 2};
    cube.boundsMin = {-0.5f, -0.5f, -0.5f};
    cube.boundsMax = {0.5f, 0.5f, 0.5f};
    MeshId mesh = r.RegisterMesh(cube);
    MaterialId mat = r.RegisterMaterial({});
    RenderFrame f;
    f.width = 1280;
    f.height = 720;
    f.items.push_back({mesh, mat, Mat4::Translation({0, 0, 10}), false});
    // The cube's sphere has radius 0.87, which at 600 is about 0.9 pixels over 720 rows; scaled by
    // 60 below, it is about 54.
    f.items.push_back({mesh, mat, Mat4::Translation({0, 0, 600}), false});  // a speck
    f.items.push_back(
        {mesh, mat, Mat4::TRS({0, 0, 600}, Quat::Identity(), {60, 60, 60}), false});  // a block
    f.items.push_back({mesh, mat, Mat4::Translation({0, 0, -10}), false});            // behind
    r.Render(f);
    EXPECT_EQ(r.LastStats().drawn, 2);
    EXPECT_EQ(r.LastStats().culled, 2);
    // tooSmall is a part of culled: the speck is in both counts, the cube behind only in culled.
    EXPECT_EQ(r.LastStats().tooSmall, 1);

    r.SetScreenSizeLimits({0, 0});
    r.Render(f);
    // With no limits the speck is drawn again, while the cube behind stays culled by the view.
    EXPECT_EQ(r.LastStats().drawn, 3);
    EXPECT_EQ(r.LastStats().tooSmall, 0);
}

}  // namespace
}  // namespace parkade

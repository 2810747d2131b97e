// How the levels look as the window draws them (the GL renderer under Xvfb, or SDL's offscreen
// driver), at the lowest quality level: the road stands out from snow, every vehicle sits on a
// dark shadow, the result banner's shine stays on the banner. Only the frames that are looked at
// are drawn, in a small window. Set PARKADE_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/assets/png_writer.h"
#include "engine/render_backend/camera_math.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/ui/rect_transform.h"
#include "packages/vehicle/car_controller.h"
#include "tests/gl_support/screenshot_pixels.h"
#include "tests/look_gl/drawn_game_play.h"

namespace parkade {
namespace {

struct LookScreenshotTest : DrawnGamePlayTest {
    LookScreenshotTest() : DrawnGamePlayTest(640, 360) {}
    // Draws one frame, keeps it for looking at and returns it.
    ImageData Shoot(const std::string& name) {
        ImageData shot = DrawnGamePlayTest::Shoot();
        KeepForLooking(shot, name);
        return shot;
    }
    // A world point on the screen, in pixels from the top left; false when behind the camera.
    bool ToScreen(Vec3 world, float& x, float& y) {
        const RenderFrame& f = render->BuildFrame();
        float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
        Vec4 c = ProjectionMatrix(f.camera, aspect) * ViewMatrix(f.camera) *
                 Vec4{world.x, world.y, world.z, 1};
        if (c.w <= 0) return false;
        x = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(f.width);
        y = (0.5f - c.y / c.w * 0.5f) * static_cast<float>(f.height);
        return true;
    }
    // Mean luminance (0..255) of a 5 x 5 pixel patch around a world point.
    float LumaAt(const ImageData& img, Vec3 world) {
        float cx = 0, cy = 0;
        EXPECT_TRUE(ToScreen(world, cx, cy));
        float sum = 0;
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int x = std::clamp(static_cast<int>(cx) + dx, 0, img.width - 1);
                int y = std::clamp(static_cast<int>(cy) + dy, 0, img.height - 1);
                const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                sum += 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
                ++n;
            }
        return sum / static_cast<float>(n);
    }
    SceneObject& Car() { return *manager->vehicle; }
};

// Level 1's straight road runs along +z from the start; 12 m ahead the road's middle and the
// ground 10 m to its side are both in view (the dash-free stretch between lane and edge line).
TEST_F(LookScreenshotTest, TheRoadStandsOutFromTheGroundInEveryEnvironment) {
    const struct {
        const char* mode;
        float minContrast;  // ground luminance minus road luminance, 0..255
    } cases[] = {{"Snow", 70}, {"Nature", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Play(c.mode, 1, 1);
        ImageData shot = Shoot(std::string("road_") + c.mode + ".png");
        Vec3 car = Car().position();
        float road = LumaAt(shot, car + Vec3{-1.5f, -0.49f, 12});
        float ground = LumaAt(shot, car + Vec3{-10, -0.5f, 12});
        EXPECT_GT(ground - road, c.minContrast) << "road " << road << ", ground " << ground;
    }
}

// Just behind each vehicle's rear bumper the road is darker than the same road 2 m to its side.
TEST_F(LookScreenshotTest, EveryVehicleSitsOnADarkShadowAtTheLowestQuality) {
    for (int vehicle = 1; vehicle <= 6; ++vehicle) {
        SCOPED_TRACE(vehicle);
        Play("Nature", 1, vehicle);
        ImageData shot = Shoot("shadow_" + std::to_string(vehicle) + ".png");
        SceneObject& car = Car();
        const Vec3 size = car.GetComponent<CarController>()->size;
        // A quarter of the width off the middle: clear of the centre line, inside the shadow.
        Vec3 behind = car.position() + Vec3{size.x * 0.25f, -0.48f, -size.z * 0.5f - 0.12f};
        float shadow = LumaAt(shot, behind);
        float open = LumaAt(shot, behind + Vec3{-2.2f, 0, 0});
        EXPECT_LT(shadow, open * 0.85f) << "shadow " << shadow << ", open road " << open;
    }
}

// The banner's shine, white at 12% over the green banner, never lights a pixel beside the
// banner's ends while it sweeps.
TEST_F(LookScreenshotTest, TheBannerShineStaysOnTheBanner) {
    Play("Nature", 1, 1);
    manager->LevelComplete = true;
    Run(1.5);
    SceneObject& banner = Get("Level Complete Window/Body/Banner");
    SceneObject& shine = Get("Level Complete Window/Body/Banner/Shine Track/Shine");
    for (int i = 0; i < 3; ++i) {
        // At the start of its sweep (its left end) and twice on the way back after the far end.
        const float x = shine.localPosition().x;
        ImageData shot = Shoot("banner_" + std::to_string(i) + ".png");
        const ScreenRect b = banner.GetComponent<RectTransform>()->screenRect();
        const ScreenRect s = shine.GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(s.x, b.x + 10) << "shine at " << x;
        EXPECT_LE(s.x + s.width, b.x + b.width - 10) << "shine at " << x;
        Run(i == 0 ? 14.5 : 2);
    }
}

}  // namespace
}  // namespace parkade

// The ads as the window draws them (the GL renderer under SDL's offscreen driver, or a display):
// the level's banner across the top, the interstitial over everything with its close button, and
// a rewarded video with its countdown, progress bar and skip button. Set PARKADE_SCREENSHOT_DIR to
// keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window_drawing.h"
#include "engine/assets/png_writer.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/sdl_window.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/services/ad_networks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads.h"
#include "tests/gl_support/screenshot_pixels.h"
#include "tests/gl_support/test_window.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct AdScreenshotTest : GamePlayTest {
    AdScreenshotTest() : GamePlayTest(AdMode::Fill) {}
    void SetUp() override {
        TestWindow opened;
        ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, 1280, 720));
        window = std::move(opened.window);
        renderer = std::move(opened.renderer);
        RenderSystem& render = StartDrawing(*host, *renderer, opened.fonts);
        rt().input().SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        render.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
        Open(1, 1);
        Run(1.2);  // both networks' first loads answered
    }
    // Drawing a frame costs a software renderer tens of milliseconds: long frames here.
    void Run(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += 0.3) rt().RunFrame(std::min(0.3, seconds - t));
    }
    ~AdScreenshotTest() override { host.reset(); }

    ImageData Shoot(const char* name) {
        ImageData shot = renderer->Screenshot();
        KeepForLooking(shot, name);
        return shot;
    }
    Vec2 CentreOf(const char* overlayPath) {
        SceneObject* o = rt().persistentScene().FindPath(overlayPath);
        EXPECT_NE(o, nullptr) << overlayPath;
        return o ? o->GetComponent<RectTransform>()->screenCenter() : Vec2{};
    }
    AdStage& stage() { return rt().System<AdNetworks>()->stage(); }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

bool Banner(Rgb c) { return c.b > c.r + 60 && c.b > 110 && c.r < 70; }
bool Panel(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 50; }
bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

TEST_F(AdScreenshotTest, TheBannerTheInterstitialAndTheRewardedVideoAreDrawnOverTheGame) {
    ImageData level = Shoot("ad_banner.png");
    EXPECT_TRUE(Banner(PixelAt(level, 40, 715)));     // the full-width banner's left end
    EXPECT_FALSE(Panel(PixelAt(level, 640, 360)));    // the game shows under it

    Ads::instance(rt())->showAdmobInterstitial();
    Run(2.1);
    ImageData inter = Shoot("ad_interstitial.png");
    EXPECT_TRUE(Panel(PixelAt(inter, 300, 360)));     // covers the whole screen
    EXPECT_TRUE(Panel(PixelAt(inter, 40, 715)));      // banners included
    const Vec2 close = CentreOf("Ad Overlay/Full Screen/Close");
    EXPECT_TRUE(Light(PixelAt(inter, close.x - 65, close.y)));
    stage().Close();
    Frame();

    Ads::instance(rt())->showAdmobRewardedVideo();
    Run(2.5);
    ImageData video = Shoot("ad_rewarded_video.png");
    EXPECT_TRUE(Panel(PixelAt(video, 300, 360)));
    const Vec2 skip = CentreOf("Ad Overlay/Full Screen/Skip");
    EXPECT_TRUE(Light(PixelAt(video, skip.x - 65, skip.y)));
    const Rgb filled = PixelAt(video, 100, 3), unfilled = PixelAt(video, 1200, 3);  // half the bar
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(unfilled.r, 60);
}

}  // namespace
}  // namespace parkade

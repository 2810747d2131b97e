// The result windows of the real "Game Play" as the window draws them (the GL renderer under
// Xvfb, or SDL's offscreen driver): the level-complete window with its stars, and the
// level-failed window with its reason. Set PARKADE_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/window_drawing.h"
#include "engine/assets/png_writer.h"
#include "engine/graphics/render_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/sdl_window.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/level/lesson_panel.h"
#include "tests/gl_support/screenshot_pixels.h"
#include "tests/gl_support/test_window.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct ResultWindowsScreenshotTest : GamePlayTest {
    void SetUp() override {
        TestWindow opened;
        ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, 1280, 720));
        window = std::move(opened.window);
        renderer = std::move(opened.renderer);
        std::shared_ptr<const FontSet> fonts = opened.fonts;

        ASSERT_TRUE(rt().System<UiSystem>());
        RenderSystem& render = StartDrawing(*host, *renderer, fonts);
        rt().input().SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        render.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
        Open(1, 1);
        Run(0.5);
    }
    // The runtime and its render system go before the renderer they draw with.
    ~ResultWindowsScreenshotTest() override { host.reset(); }

    ImageData Shoot(const char* name) {
        ImageData shot = renderer->Screenshot();
        KeepForLooking(shot, name);
        return shot;
    }
    ScreenRect RectOf(std::string_view path) {
        return Get(path).GetComponent<RectTransform>()->screenRect();
    }
    Rgb CentreOf(const ImageData& img, std::string_view path) {
        const ScreenRect r = RectOf(path);
        return PixelAt(img, r.x + r.width / 2, r.y + r.height / 2);
    }
    // Pixels of the object's rectangle that pass `pred`.
    template <class Pred>
    int Count(const ImageData& img, std::string_view path, Pred pred) {
        const ScreenRect r = RectOf(path);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += pred(PixelAt(img, static_cast<float>(x), static_cast<float>(y)));
        return n;
    }
    static bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

constexpr const char* kComplete = "Level Complete Window/Body";
constexpr const char* kFailed = "Level Failed Window/Body";

// 25.3 s left of 90 without damage: two stars of three.
TEST_F(ResultWindowsScreenshotTest, CompleteWindowShowsItsCountsAndTwoGoldStars) {
    manager->levelClearTime = 90;
    manager->totalTime = 25.3f + static_cast<float>(kFrame);
    manager->LevelComplete = true;
    Run(2);
    ImageData shot = Shoot("level_complete.png");
    ASSERT_EQ(shot.width, window->DrawableWidth());
    EXPECT_EQ(renderer->LastStats().invalid, 0);

    const std::string rating = std::string(kComplete) + "/Rating/Stars/Star ";
    EXPECT_TRUE(Gold(CentreOf(shot, rating + "1")));
    EXPECT_TRUE(Gold(CentreOf(shot, rating + "2")));
    const Rgb third = CentreOf(shot, rating + "3");
    EXPECT_FALSE(Gold(third));
    EXPECT_LT(third.r, 90);  // the empty slot, dark
    // The counted numbers are drawn, light on the dark panel.
    auto light = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    EXPECT_GT(Count(shot, std::string(kComplete) + "/Rows/Earning Row/Value", light), 150);
    EXPECT_GT(Count(shot, std::string(kComplete) + "/Rows/Total Row/Value", Gold), 150);
    EXPECT_GT(Count(shot, std::string(kComplete) + "/Banner/Title", light), 1000);
}

TEST_F(ResultWindowsScreenshotTest, FailedWindowSaysTheTimeRanOut) {
    manager->totalTime = 0.2f;
    Run(2);
    ImageData shot = Shoot("level_failed.png");
    ASSERT_EQ(shot.width, window->DrawableWidth());
    auto orange = [](Rgb c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 110; };
    EXPECT_GT(Count(shot, std::string(kFailed) + "/Reason/Time Up/Label", orange), 300);
    EXPECT_FALSE(Active(std::string(kFailed) + "/Reason/Crashed"));
}

// Complete and time up in one frame open both windows: the paid one is on top, with its Next.
TEST_F(ResultWindowsScreenshotTest, CompleteAndTimeUpTogetherShowTheCompleteWindowOnTop) {
    manager->totalTime = static_cast<float>(kFrame) / 2;
    manager->LevelComplete = true;
    Run(2);
    ASSERT_TRUE(Active(kFailed));
    ImageData shot = Shoot("complete_over_failed.png");
    auto light = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    auto orange = [](Rgb c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 110; };
    EXPECT_GT(Count(shot, std::string(kComplete) + "/Banner/Title", light), 1000);
    EXPECT_LT(Count(shot, std::string(kFailed) + "/Reason/Time Up/Label", orange), 30);
    EXPECT_GT(Count(shot, std::string(kComplete) + "/Buttons/Next", light), 100);
    // Level 1's lesson is gone with the level's end: nothing of it shows under the windows.
    EXPECT_FALSE(Active("Levels/Level 1/Lesson/Panel"));
}

// Level 1's lesson darkens the view under its panel while the player reads it; a few seconds
// after the car first moves that part of the screen is the plain view again.
TEST_F(ResultWindowsScreenshotTest, TheLessonPanelLeavesTheViewClearAfterTheCarMoves) {
    const std::string panel = "Levels/Level 1/Lesson/Panel";
    ASSERT_TRUE(Active(panel));
    const ScreenRect r = RectOf(panel);
    auto meanIn = [&](const ImageData& img) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Rgb c = PixelAt(img, static_cast<float>(x), static_cast<float>(y));
                sum += (c.r + c.g + c.b) / 3.0;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double up = meanIn(Shoot("lesson_up.png"));
    // How long it stays is the lesson's own tests' business; here only what is left on screen.
    Get("Levels/Level 1/Lesson").GetComponent<LessonPanel>()->secondsAfterMoving = 0.3f;
    manager->vehicle->GetComponent<RigidBody>()->SetVelocity({0, 0, 4});
    Run(1.5);
    ASSERT_FALSE(Active(panel));
    const double gone = meanIn(Shoot("lesson_gone.png"));
    EXPECT_GT(gone - up, 40) << "under the panel " << up << ", without it " << gone;
}

// The bus's driver view looks out over the road from in front of the windscreen: the view is the
// road and the sky, not the inside of the bus's body. Every vehicle's camera button sits at the
// same place on the screen.
TEST_F(ResultWindowsScreenshotTest, TheBusDriverViewShowsTheRoadAndItsCameraButtonIsWhereEveryOnesIs) {
    const ScreenRect shared = RectOf("Driving Controls/Control Overlay/Camera Button");
    Open(1, 5);
    Run(0.5);
    const std::string busButton = "Vehicles/Bus/Bus Controls/Camera Button";
    const ScreenRect own = RectOf(busButton);
    EXPECT_EQ(own.x, shared.x);
    EXPECT_EQ(own.y, shared.y);
    EXPECT_EQ(own.width, shared.width);
    Get(busButton).GetComponent<Button>()->Press();
    Run(0.5);
    ASSERT_TRUE(Active("Vehicles/Bus/Cameras/Driver View"));
    ImageData shot = Shoot("bus_driver_view.png");
    // Across the middle of the screen, clear of the HUD: road, grass and houses in daylight, not
    // the dark inside of the body.
    for (float x : {0.3f, 0.5f, 0.7f})
        for (float y : {0.45f, 0.55f}) {
            const Rgb c = PixelAt(shot, shot.width * x, shot.height * y);
            EXPECT_GT(c.r + c.g + c.b, 3 * 90) << x << "," << y << ": " << c.r << "," << c.g << ","
                                               << c.b;
        }
}

}  // namespace
}  // namespace parkade

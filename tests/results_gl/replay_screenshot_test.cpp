// The result window's Replay button and the watched replay as the window draws them, at 16:9
// and at 21:9: the window's four buttons side by side, the replay's badge and buttons clear of
// each other and on the screen. Set PARKADE_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/replay_watch.h"
#include "app/window_drawing.h"
#include "engine/graphics/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/demo/demo_level.h"
#include "tests/gl_support/drawn_on_request.h"
#include "tests/gl_support/screenshot_pixels.h"
#include "tests/gl_support/test_window.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

// Plays level 1 to its end with the autopilot, opens the replay from the result window and leaves
// it again, checking the layout and the drawn pixels along the way. The fixture puts a real window
// and renderer under the game's host, and Shoot asks for one drawn frame and reads it back.
// Rectangles come from the scenes and pixels from the picture, so a button passes only if it lies
// on the screen and light pixels appear inside it. The size parameter sets the window and tags the
// kept pictures.
struct ReplayScreenSize {
    int width, height;
    const char* tag;
};

class ReplayScreenshotTest : public GamePlayTest,
                             public ::testing::WithParamInterface<ReplayScreenSize> {
protected:
    void SetUp() override {
        TestWindow opened;
        ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, GetParam().width, GetParam().height));
        window = std::move(opened.window);
        auto drawn = std::make_unique<DrawnOnRequest>(std::move(opened.renderer));
        // Taken before the wrapper moves into renderer, which owns it from then on; Shoot calls
        // DrawNext through this pointer.
        drawnOnRequest = drawn.get();
        renderer = std::move(drawn);
        RenderSystem& render = StartDrawing(*host, *renderer, opened.fonts);
        host->SetReplayOutput({renderer.get(), opened.fonts, nullptr});
        rt().input().SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        render.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
    }
    // The runtimes and their render systems go before the renderer they draw with.
    void TearDown() override { host.reset(); }

    void HostFrames(double seconds) {
        // The small tolerance keeps rounding in the summed t from adding a frame: a time of kFrame
        // runs exactly one, and 3 * kFrame runs three. Other times round up to whole frames.
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) host->RunFrame(kFrame);
    }
    // The next frame is drawn, then kept.
    ImageData Shoot(const std::string& name) {
        // The request has to precede the frame it is meant for, and the screenshot is read only
        // after that frame has run.
        drawnOnRequest->DrawNext();
        renderer->Invalidate();
        HostFrames(kFrame);
        ImageData shot = renderer->Screenshot();
        KeepForLooking(shot, (name + "_" + GetParam().tag + ".png").c_str());
        return shot;
    }
    // Takes the scene explicitly because the level, the replayed level and the replay's controls
    // live in different scenes. A missing path fails the test but lets it go on with an empty
    // rectangle.
    static ScreenRect RectIn(Scene& scene, std::string_view path) {
        SceneObject* o = scene.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<RectTransform>()->screenRect() : ScreenRect{};
    }
    // One free axis is enough, and touching edges count as apart: a button ending at x = 100 is
    // clear of one starting there.
    static bool Apart(const ScreenRect& a, const ScreenRect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
               b.y + b.height <= a.y;
    }
    static bool Inside(const ScreenRect& r, float w, float h) {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h;
    }
    // Edges are cut to whole pixels and the far edge is left out: x = 10.6 with width 5 covers
    // columns 10 to 14.
    template <class Pred>
    static int Count(const ImageData& img, const ScreenRect& r, Pred pred) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += pred(PixelAt(img, static_cast<float>(x), static_cast<float>(y)));
        return n;
    }
    static bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    std::unique_ptr<SdlWindow> window;
    // Declared after the window, so it is destroyed first, while the window still exists.
    std::unique_ptr<Renderer> renderer;
    DrawnOnRequest* drawnOnRequest = nullptr;
};

TEST_P(ReplayScreenshotTest, TheResultWindowsReplayButtonOpensTheReplayScreen) {
    Open(1, 1);
    ASSERT_NE(StartAutopilot(*rt().activeScene()).pilot, nullptr);
    // The limit of 7200 frames turns a drive that never finishes into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 60 * 120 && !manager->hasEnded(); ++i) Frame();
    ASSERT_TRUE(manager->hasEnded());
    HostFrames(3);
    const float w = static_cast<float>(window->DrawableWidth());
    const float h = static_cast<float>(window->DrawableHeight());
    ImageData result = Shoot("result_window");

    Scene& level = *rt().activeScene();
    const std::string buttons = "Level Complete Window/Body/Buttons/";
    const char* names[] = {"Replay", "Home", "Restart", "Next"};
    for (int i = 0; i < 4; ++i) {
        const ScreenRect r = RectIn(level, buttons + names[i]);
        EXPECT_TRUE(Inside(r, w, h)) << names[i];
        EXPECT_GT(Count(result, r, Light), 100) << names[i] << ": its icon and label are drawn";
        // Starting at i + 1 compares each pair once, six pairs for four buttons.
        for (int j = i + 1; j < 4; ++j)
            EXPECT_TRUE(Apart(r, RectIn(level, buttons + names[j]))) << names[i] << " " << names[j];
    }

    level.FindPath(buttons + "Replay")->GetComponent<Button>()->Press();
    HostFrames(kFrame);
    ASSERT_TRUE(host->watching());
    HostFrames(4);
    ImageData replay = Shoot("replay_view");
    // While the replay is watched, front() is the replay's runtime: its badge and buttons are in
    // the persistent scene, the replayed HUD in the active one. The variable level still means the
    // scene that was played.
    Scene& view = host->front().persistentScene();
    const ScreenRect badge = RectIn(view, "Replay View/Badge");
    EXPECT_TRUE(Inside(badge, w, h));
    EXPECT_GT(Count(replay, badge, Light), 300) << "the REPLAY label";
    Scene& replayLevel = *host->front().activeScene();
    for (const char* panel : {"HUD/Health Panel", "HUD/Time Panel", "HUD/Points Panel"})
        EXPECT_TRUE(Apart(badge, RectIn(replayLevel, panel))) << panel;
    const char* controls[] = {"Pause", "Speed", "Camera", "Exit"};
    const ScreenRect keys = RectIn(view, "Replay View/Keys");
    for (int i = 0; i < 4; ++i) {
        const ScreenRect r = RectIn(view, std::string("Replay View/Buttons/") + controls[i]);
        EXPECT_TRUE(Inside(r, w, h)) << controls[i];
        EXPECT_TRUE(Apart(r, keys)) << controls[i];
        EXPECT_TRUE(Apart(r, badge)) << controls[i];
        EXPECT_GT(Count(replay, r, Light), 100) << controls[i];
    }
    // The fixed camera by the bay, then back to the result window as it was.
    host->front().input().QueueKey(Key::C, true);
    HostFrames(kFrame);
    host->front().input().QueueKey(Key::C, false);
    for (int i = 0; i < 2; ++i) {
        host->front().input().QueueKey(Key::C, true);
        HostFrames(kFrame);
        host->front().input().QueueKey(Key::C, false);
        HostFrames(kFrame);
    }
    HostFrames(0.5);
    Shoot("replay_finish_camera");
    host->front().input().QueueKey(Key::Escape, true);
    HostFrames(3 * kFrame);
    ASSERT_FALSE(host->watching());
    ImageData back = Shoot("result_window_again");
    // The rectangle is read again from the played level, so this also needs that scene to have
    // survived the replay.
    EXPECT_GT(Count(back, RectIn(level, buttons + "Next"), Light), 100);
}

// The tag ends up in test names and file names, as in Wide16x9 and result_window_16x9.png, so it
// must be unique and keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Screens, ReplayScreenshotTest,
                         ::testing::Values(ReplayScreenSize{1280, 720, "16x9"},
                                           ReplayScreenSize{2520, 1080, "21x9"}),
                         [](const auto& info) { return std::string("Wide") + info.param.tag; });

}  // namespace
}  // namespace parkade

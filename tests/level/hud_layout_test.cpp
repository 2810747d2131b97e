// The driving screen at every window shape from square to ultra-wide: no panel, button or the
// first level's lesson covers another, and neither they nor the level's windows run under the
// advert banner across the top.
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "tests/level/game_play_fixture.h"
#include "tests/ui/window_shapes.h"

namespace parkade {
namespace {

using HudLayoutTest = GamePlayTest;

constexpr const char* kHudParts[] = {
    "HUD/Health Panel",
    "HUD/Points Panel",
    "HUD/Time Panel",
    "HUD/Pause Button",
    "Levels/Level 1/Lesson/Panel",
    "Driving Controls/Control Overlay/Steering Controls/Wheel",
    "Driving Controls/Control Overlay/Steering Controls/Gas",
    "Driving Controls/Control Overlay/Steering Controls/Brake",
    "Driving Controls/Control Overlay/Gear Back",
    "Driving Controls/Control Overlay/Camera Button",
};

TEST_F(HudLayoutTest, NothingOnTheDrivingScreenCoversAnythingElseAtAnyShape) {
    const struct {
        int width, height;
    } shapes[] = {{720, 720}, {960, 720}, {1280, 720}, {1680, 720}, {1024, 768}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        rt().input().SetScreenSize(shape.width, shape.height);
        Open(1, 1);
        Frames(2);
        std::vector<ScreenRect> rects;
        for (const char* path : kHudParts) {
            ASSERT_TRUE(Active(path)) << path;
            const ScreenRect r = Get(path).GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(r.x, 0) << path;
            EXPECT_LE(r.x + r.width, shape.width) << path;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << kHudParts[i] << " / " << kHudParts[j];
    }
}

struct BannerLayoutTest : GamePlayTest {
    BannerLayoutTest() : GamePlayTest(AdMode::Fill) {}

    ScreenRect RectOf(std::string_view path) {
        return Get(path).GetComponent<RectTransform>()->screenRect();
    }
    // The level's full-width banner, once its first ad is in.
    ScreenRect Banner() {
        SceneObject* strip = rt().persistentScene().FindPath("Ad Overlay/Banners/Banner 1");
        EXPECT_TRUE(strip && strip->activeInHierarchy()) << "no banner on the screen";
        return strip ? strip->GetComponent<RectTransform>()->screenRect() : ScreenRect{};
    }
    void ExpectClearOfBanner(std::string_view path, const WindowShape& shape) {
        ASSERT_TRUE(Active(path)) << path;
        const ScreenRect r = RectOf(path);
        EXPECT_FALSE(Overlap(r, Banner())) << path;
        EXPECT_TRUE(OnScreen(r, shape)) << path;
    }
};

// Wider than 16:9, the interface used to shrink below its laid-out height, and the result
// windows' titles ran under the banner even at 16:9.
TEST_F(BannerLayoutTest, TheLevelsWindowsAndPanelsStayClearOfTheBannerAtEveryShape) {
    for (const WindowShape& shape : kSquareToUltraWide) {
        SCOPED_TRACE(shape.name());
        rt().input().SetScreenSize(shape.width, shape.height);
        Open(1, 1);
        Run(1);
        for (const char* path :
             {"HUD/Health Panel", "HUD/Points Panel", "HUD/Time Panel", "HUD/Pause Button"})
            ExpectClearOfBanner(path, shape);
        for (const char* window : {"Settings/Window", "Settings/Keys Window"}) {
            Get(window).SetActive(true);
            Frames(1);
            ExpectClearOfBanner(std::string(window) + "/Body", shape);
            Get(window).SetActive(false);
        }
        // Both windows at once: the time runs out in the frame the car parks.
        manager->totalTime = static_cast<float>(kFrame) / 2;
        manager->LevelComplete = true;
        Run(2);
        ExpectClearOfBanner("Level Complete Window/Body/Banner", shape);
        ExpectClearOfBanner("Level Complete Window/Body", shape);
        ExpectClearOfBanner("Level Failed Window/Body/Banner", shape);
        ExpectClearOfBanner("Level Failed Window/Body", shape);
    }
}

}  // namespace
}  // namespace parkade

// The driving screen at every window shape from square to ultra-wide: no panel, button or the
// first level's lesson covers another.
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "tests/level/game_play_fixture.h"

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

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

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

}  // namespace
}  // namespace parkade

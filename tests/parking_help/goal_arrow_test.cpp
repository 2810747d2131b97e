// The arrow to the goal in the real "Game Play": hidden while the bay is in the main camera's
// view, up at the screen's edge and pointing the way to the bay when it is not.
#include <cmath>
#include <numbers>

#include "engine/ui/rect_transform.h"
#include "game/level/goal_arrow.h"
#include "packages/vehicle/car_camera.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct GoalArrowTest : GamePlayTest {
    static constexpr const char* kArrow = "HUD/Goal Arrow/Arrow";

    // Stands the camera at `eye` turned so that the bay lies along `seen` in the camera's own
    // frame (+x right, +z ahead), whatever the rotation convention.
    void Look(Vec3 eye, Vec3 bay, Vec3 seen) {
        SceneObject& camera = Get("Main Camera");
        const Vec3 to{bay.x - eye.x, 0, bay.z - eye.z};
        float best = -2, yaw = 0;
        for (int d = 0; d < 360; ++d) {
            const Vec3 v = Quat::AngleAxis(static_cast<float>(d), Vec3::Up()) * seen;
            const float fit = Dot(v.Normalized(), to.Normalized());
            if (fit > best) best = fit, yaw = static_cast<float>(d);
        }
        camera.SetPosition(eye);
        camera.SetRotation(Quat::AngleAxis(yaw, Vec3::Up()));
        Frame();
    }
    // The way the arrow points on screen, y up.
    Vec2 Pointing() {
        const float r = Get(kArrow).GetComponent<RectTransform>()->rotation().z *
                        std::numbers::pi_v<float> / 180;
        return {-std::sin(r), std::cos(r)};
    }
};

TEST_F(GoalArrowTest, HiddenWhileTheBayIsInViewElsePointingToIt) {
    Open(1, 1);
    Frames(2);
    manager->carCamera->SetEnabled(false);  // the test places the camera itself
    const Vec3 bay{0, 0, 30}, eye{0, 3, 10};
    const struct {
        const char* what;
        Vec3 seen;  // where the bay lies for the camera
        bool shown;
        Vec2 pointing;
    } cases[] = {
        {"bay ahead", {0, 0, 1}, false, {}},
        {"bay on the right", {1, 0, 0}, true, {1, 0}},
        {"bay on the left", {-1, 0, 0}, true, {-1, 0}},
        {"bay behind", {0, 0, -1}, true, {0, -1}},
        {"bay behind on the right", {1, 0, -1}, true, {0.71f, -0.71f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Look(eye, bay, c.seen);
        ASSERT_EQ(Active(kArrow), c.shown);
        EXPECT_EQ(Get("HUD/Goal Arrow").GetComponent<GoalArrow>()->showing(), c.shown);
        if (!c.shown) continue;
        const Vec2 p = Pointing();
        EXPECT_GT(p.x * c.pointing.x + p.y * c.pointing.y, 0.95f) << p.x << ", " << p.y;
        // On the edge the arrow points to, inside the screen.
        const Vec2 at = Get(kArrow).GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_GT(at.x * c.pointing.x + at.y * c.pointing.y, 300);
        EXPECT_LT(std::fabs(at.x), 960);
        EXPECT_LT(std::fabs(at.y), 540);
    }
}

TEST_F(GoalArrowTest, ALevelWithoutABayPointsToItsFinishLine) {
    Open(5, 1);
    Frames(2);
    manager->carCamera->SetEnabled(false);
    const Vec3 finish = Get("Levels/Level 5/Finish/Finish Line").position();
    const Vec3 eye = finish + Vec3{-30, 3, -30};
    Look(eye, finish, {0, 0, 1});
    EXPECT_FALSE(Active(kArrow)) << "the arch is ahead";
    Look(eye, finish, {-1, 0, 0});
    ASSERT_TRUE(Active(kArrow));
    EXPECT_LT(Pointing().x, -0.9f) << "the arch is to the left";
}

TEST_F(GoalArrowTest, StaysDownOnceTheCarIsAtTheBay) {
    Open(1, 1);
    Frames(2);
    manager->carCamera->SetEnabled(false);
    const Vec3 bay{0, 0, 30};
    Look({0, 3, 10}, bay, {0, 0, -1});
    ASSERT_TRUE(Active(kArrow)) << "behind the camera";
    manager->vehicle->SetPosition({0, 0.55f, 27});
    Look({0, 3, 10}, bay, {0, 0, -1});
    EXPECT_FALSE(Active(kArrow)) << "the car is in the bay: nothing to point at";
}

TEST_F(GoalArrowTest, FollowsTheChaseCameraAndGoesWhenTheLevelEnds) {
    Open(1, 1);
    Frames(30);
    EXPECT_FALSE(Active(kArrow)) << "level 1 starts facing its bay down the road";
    // The car turned across the road: the chase camera swings round and the bay is to the left.
    SceneObject& car = *manager->vehicle;
    car.SetRotation(Quat::LookRotation({1, 0, 0}));
    Frames(90);
    ASSERT_TRUE(Active(kArrow));
    EXPECT_LT(Pointing().x, -0.7f);
    manager->GameOver = true;
    Frames(2);
    EXPECT_FALSE(Active(kArrow));
}

}  // namespace
}  // namespace parkade

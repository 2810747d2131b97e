// Park assist in the real "Game Play": the path it draws is where the car then goes, forwards and
// backwards; its corner sensors read the distance to a wall; it stands aside when switched off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "game/assist/park_assist.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct ParkAssistTest : GamePlayTest {
    ParkAssist& Assist() { return FindComponent<ParkAssist>(); }
    CarController& Car() { return *manager->carControllerV3; }
};

// Held steering at a crawl: the rear axle's middle follows the arc the assist predicted from the
// start, within a few centimetres over three metres.
TEST_F(ParkAssistTest, ThePredictedPathIsTheTrackTheCarFollows) {
    struct Case {
        const char* name;
        float steer;
        bool reverse;
    } cases[] = {{"ahead, left", -0.6f, false},
                 {"ahead, right", 0.8f, false},
                 {"back, right", 0.7f, true},
                 {"ahead, straight", 0, false}};
    for (const Case& c : cases) {
        Open(1, 1);
        Frames(30);  // settled on its wheels
        CarController& car = Car();
        car.SetGear(c.reverse ? CarController::kReverse : CarController::kDrive);
        car.SetOverrideInput(0, 1, c.steer);
        Frames(60);  // the wheels turn to the held angle with the car standing
        ParkAssist& assist = Assist();
        const SceneObject& body = car.object();
        const Vec3 start = body.TransformPoint(assist.geometry().rearAxle);
        const Quat startTurn = body.rotation();
        const float angle = car.steerAngle();
        float travelled = 0;
        Vec3 last = start;
        for (int i = 0; i < 60 * 30 && travelled < 3; ++i) {
            car.SetOverrideInput(0.25f, 0, c.steer);
            if (car.speed() * (c.reverse ? -1 : 1) > 5) car.SetOverrideInput(0, 0.3f, c.steer);
            Frame();
            const Vec3 now = body.TransformPoint(assist.geometry().rearAxle);
            travelled += Distance(now, last);
            last = now;
        }
        ASSERT_GE(travelled, 3) << c.name;
        const PathPoint expected =
            PredictRearAxle(assist.geometry(), angle, c.reverse ? -travelled : travelled, 0);
        const Vec3 predicted = start + startTurn * (expected.position - assist.geometry().rearAxle);
        const Vec3 miss = last - predicted;
        EXPECT_LT(std::hypot(miss.x, miss.z), 0.06f)
            << c.name << ": steer " << angle << " deg, missed by " << miss.x << ", " << miss.z;
    }
}

// A wall put square across the car's way: the front sensors read its distance, the rear ones
// nothing; switched off, the assist shows nothing at all.
TEST_F(ParkAssistTest, TheFrontSensorsReadAWallAheadAndTheSwitchTurnsItAllOff) {
    Open(1, 1);
    Frames(30);
    const SceneObject& body = Car().object();
    ParkAssist& assist = Assist();
    // The car's nose: the furthest front sensor reading with nothing there is clear.
    ASSERT_GT(assist.distances()[0], ParkAssist::kSensorRange);
    SceneObject& wall = rt().activeScene()->CreateObject("Wall");
    auto& box = wall.AddComponent<BoxCollider>();
    box.SetSize({8, 3, 0.2f});
    const float nose = assist.bodyMax().z;
    const float middle = (assist.bodyMin().y + assist.bodyMax().y) / 2;
    for (float gap : {0.3f, 0.8f, 1.6f}) {
        wall.SetPosition(body.TransformPoint({0, middle, nose + gap + 0.1f}));
        wall.SetRotation(body.rotation());
        Frames(2);
        const float front = std::min(assist.distances()[0], assist.distances()[1]);
        EXPECT_NEAR(front, gap, 0.05f) << "gap " << gap;
        EXPECT_GT(assist.distances()[2], ParkAssist::kSensorRange) << "gap " << gap;
    }
    EXPECT_TRUE(assist.showing());
    prefs().SetInt(ParkAssist::kPrefKey, 0);
    Open(1, 1);
    Frames(3);
    EXPECT_FALSE(Assist().showing());
}

}  // namespace
}  // namespace parkade

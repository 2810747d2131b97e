// Park assist in the real "Game Play": the paths it draws are where the car then goes, forwards
// and backwards; its corner sensors read the distance to a wall and beep faster as it nears; it
// stands aside when switched off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio_backend/null_audio.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/sound/sound_system.h"
#include "game/assist/park_assist.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct ParkAssistTest : GamePlayTest {
    ParkAssist& Assist() { return FindComponent<ParkAssist>(); }
    CarController& Car() { return *manager->carControllerV3; }
    // A wall square across the car's way; PlaceWall puts it `gap` metres from the nose.
    SceneObject& WallAhead() {
        SceneObject& wall = rt().activeScene()->CreateObject("Wall");
        wall.AddComponent<BoxCollider>().SetSize({8, 3, 0.2f});
        return wall;
    }
    void PlaceWall(SceneObject& wall, float gap) {
        const SceneObject& body = Car().object();
        const float middle = (Assist().bodyMin().y + Assist().bodyMax().y) / 2;
        wall.SetPosition(body.TransformPoint({0, middle, Assist().bodyMax().z + gap + 0.1f}));
        wall.SetRotation(body.rotation());
    }
};

// Held steering at a crawl: the rear axle's middle and both front corners (the outer one swings
// wide) follow the paths the assist predicted from the start, within a few centimetres over three
// metres.
TEST_F(ParkAssistTest, ThePredictedPathsAreWhereTheCarGoes) {
    struct Case {
        const char* name;
        float steer;
        bool reverse;
    } cases[] = {{"ahead, left", -0.6f, false},
                 {"ahead, right", 0.8f, false},
                 {"back, right", 0.7f, true},
                 {"back, left", -0.5f, true},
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
        const CarGeometry& geometry = assist.geometry();
        const Vec3 start = body.TransformPoint(geometry.rearAxle);
        const Quat startTurn = body.rotation();
        const float angle = car.steerAngle();
        float travelled = 0;
        Vec3 last = start;
        for (int i = 0; i < 60 * 30 && travelled < 3; ++i) {
            car.SetOverrideInput(0.25f, 0, c.steer);
            if (car.speed() * (c.reverse ? -1 : 1) > 5) car.SetOverrideInput(0, 0.3f, c.steer);
            Frame();
            const Vec3 now = body.TransformPoint(geometry.rearAxle);
            travelled += Distance(now, last);
            last = now;
        }
        ASSERT_GE(travelled, 3) << c.name;
        const float along = c.reverse ? -travelled : travelled;
        // The corners, three metres from the rear axle, also carry its small slip when backing.
        const struct {
            const char* name;
            Vec3 onCar;
            float within;
        } points[] = {{"rear axle", geometry.rearAxle, 0.06f},
                      {"front left corner", assist.frontCorner(-1), 0.08f},
                      {"front right corner", assist.frontCorner(1), 0.08f}};
        for (const auto& point : points) {
            const PathPoint expected = PredictCarPoint(geometry, angle, along, point.onCar);
            const Vec3 predicted = start + startTurn * (expected.position - geometry.rearAxle);
            const Vec3 miss = body.TransformPoint(point.onCar) - predicted;
            EXPECT_LT(std::hypot(miss.x, miss.z), point.within)
                << c.name << ", " << point.name << ": steer " << angle << " deg, missed by "
                << miss.x << ", " << miss.z;
        }
        // The outer front corner swings outside the rear wheel on its side: what the sweep is for.
        if (c.steer != 0) {
            const float outer = c.steer > 0 ? -1.0f : 1.0f;
            const Vec3 corner = PredictCarPoint(geometry, angle, along, assist.frontCorner(outer)).position;
            const Vec3 wheel = PredictRearAxle(geometry, angle, along, outer).position;
            const Vec3 centre{geometry.wheelBase / std::tan(angle * 3.14159265f / 180), 0,
                              geometry.rearAxle.z};
            EXPECT_GT(std::hypot(corner.x - centre.x, corner.z - centre.z),
                      std::hypot(wheel.x - centre.x, wheel.z - centre.z) + 0.3f)
                << c.name;
        }
    }
}

// A wall put square across the car's way: the front sensors read its distance, the rear ones
// nothing; switched off, the assist shows nothing at all.
TEST_F(ParkAssistTest, TheFrontSensorsReadAWallAheadAndTheSwitchTurnsItAllOff) {
    Open(1, 1);
    Frames(30);
    ParkAssist& assist = Assist();
    // The car's nose: the furthest front sensor reading with nothing there is clear.
    ASSERT_GT(assist.distances()[0], ParkAssist::kSensorRange);
    SceneObject& wall = WallAhead();
    for (float gap : {0.3f, 0.8f, 1.6f}) {
        PlaceWall(wall, gap);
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

// The beeps, counted as they start on the sound device: none while the wall is far, then each
// nearer distance beeps more often.
TEST_F(ParkAssistTest, TheBeepsQuickenAsAWallCloses) {
    Open(1, 1);
    Frames(30);
    auto* audio = dynamic_cast<NullAudio*>(&rt().System<SoundSystem>()->backend());
    ASSERT_TRUE(audio);
    SceneObject& wall = WallAhead();
    auto beepsIn = [&](float gap) {
        PlaceWall(wall, gap);
        Frames(60);  // the beat settles to the new distance
        int beeps = 0;
        bool sounding = audio->OneShotsPlaying() > 0;
        for (int i = 0; i < 240; ++i) {
            Frame();
            const bool now = audio->OneShotsPlaying() > 0;
            beeps += now && !sounding;
            sounding = now;
        }
        return beeps;
    };
    EXPECT_EQ(beepsIn(2.2f), 0);
    const int far = beepsIn(1.3f), middle = beepsIn(0.8f), near = beepsIn(0.3f);
    EXPECT_GE(far, 4);
    EXPECT_GT(middle, far + 2);
    EXPECT_GT(near, middle + 4);
}

}  // namespace
}  // namespace parkade

// Driving on flat ground and slopes: distances the engine gives, gears, brakes, holding still,
// steering that narrows with speed, staying upright, the kinematic freeze, teleports.
#include <cmath>

#include "packages/vehicle/engine_curve.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

// Drives a car with scripted gas, brake and steering and checks where the physics has taken it. A
// test builds a scene, whose builder sets `car`, gives an override that stays in force until it is
// changed, runs 0.02 s steps and then reads the pose, speed or wheel state. Simulated time passes
// only in those steps, so settings made right after loading hold from the first one. Speeds are in
// km/h and distances in metres.
struct Driving : VehicleFixture {
    // Bounds on the distance covered from rest in `t` seconds of full throttle: the engine's
    // push lies between its weakest and strongest point on the curve.
    std::pair<float, float> EngineDistance(float t) const {
        // Torque over wheel radius is the push, and dividing by mass gives the acceleration;
        // distance from rest is half of that times t squared. For t = 4 the upper bound is 8 *
        // peak. The lower one takes the curve's factor at 1 and allows another 5% of loss.
        float peak = car->engineTorque / car->wheelRadius / car->mass;
        return {0.5f * peak * EngineTorqueFactor(1) * t * t * 0.95f, 0.5f * peak * t * t};
    }
};

TEST_F(Driving, SettlesOnItsWheelsAtRideHeight) {
    LoadFlat();
    Seconds(2);
    EXPECT_NEAR(Pos().y, kRideHeight, 0.03f);
    EXPECT_NEAR(Pos().z, 0, 0.01f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->vehicle()->wheel(i).inContact) << i;
    // The wheel meshes sit, loaded, where they were designed to.
    EXPECT_NEAR(Obj().FindChild("FL")->localPosition().y, -0.35f, 0.03f);
    EXPECT_NEAR(Obj().FindChild("RR")->localPosition().x, 0.78f, 1e-4f);
}

TEST_F(Driving, SmallerRearWheelsStillSitLevel) {
    LoadFlat([&](Scene&) {
        // Radius and wheel height must change together: the rear centres drop from -0.35 to -0.42,
        // and 0.42 + 0.27 = 0.69, the ride height, so the body stays level.
        car->rearWheelRadius = 0.27f;  // as a forklift's
        for (const char* rear : {"RL", "RR"}) {
            SceneObject& w = *car->object().FindChild(rear);
            w.SetLocalPosition(w.localPosition() - Vec3{0, 0.07f, 0});
        }
    });
    Seconds(2);
    EXPECT_NEAR(Pos().y, kRideHeight, 0.03f);
    // The y of the forward vector is the sine of the pitch, so 0.005 allows about 0.3 degrees.
    EXPECT_NEAR(Obj().forward().y, 0, 0.005f);
}

TEST_F(Driving, FullThrottleForwardCoversTheDistanceTheEngineGivesAndGoesStraight) {
    LoadFlat();
    Seconds(1);
    car->SetOverrideInput(1, 0, 0);
    Seconds(4);
    auto [lo, hi] = EngineDistance(4);
    EXPECT_GT(Pos().z, lo);
    EXPECT_LT(Pos().z, hi);
    EXPECT_NEAR(Pos().x, 0, 0.05f);
    EXPECT_GT(Upright(), 0.995f);
    EXPECT_GT(car->speed(), 40);
    // The wheel meshes roll forward with the road.
    EXPECT_GT(car->vehicle()->wheel(2).spin, Pos().z / car->wheelRadius * 0.95f);
}

TEST_F(Driving, ReverseGearBacksUpTheExpectedDistanceUnderItsSpeedLimit) {
    LoadFlat();
    Seconds(1);
    car->SetGear(CarController::kReverse);
    // Gas stays positive in reverse; the gear alone turns the push round, so the distance bounds
    // below are mirrored to -hi < z < -lo.
    car->SetOverrideInput(1, 0, 0);
    Seconds(1.5);
    auto [lo, hi] = EngineDistance(1.5f);
    EXPECT_LT(Pos().z, -lo);
    EXPECT_GT(Pos().z, -hi);
    float fastest = 0;
    // Watches 6 s step by step and keeps the most negative speed, so a brief overshoot of the
    // limit fails too, not just a wrong final speed.
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        fastest = std::min(fastest, car->speed());
    }
    EXPECT_NEAR(fastest, -car->maxReverseSpeed, 1.5f);
    EXPECT_NEAR(Pos().x, 0, 0.1f);
}

TEST_F(Driving, TopSpeedIsLimited) {
    Load([&](Scene& s) {
        Road(s, {1000, 1, 1000});
        // The road ends at z = 500, leaving 980 m ahead. At 90 km/h, or 25 m/s, 20 s take at most
        // about 500 m, so the car cannot run off the end.
        car = &MakeCar(s, {0, 0, -480});
    });
    car->maxSpeed = 90;
    car->SetOverrideInput(1, 0, 0);
    Seconds(20);
    EXPECT_NEAR(car->speed(), 90, 1.5f);
}

TEST_F(Driving, BrakesStopItAndThenHoldItWithNoPedal) {
    LoadFlat();
    Seconds(1);
    car->SetOverrideInput(1, 0, 0);
    ASSERT_TRUE(Until([&] { return car->speed() >= 60; }, 10));
    float from = Pos().z;
    car->SetOverrideInput(0, 1, 0);
    ASSERT_TRUE(Until([&] { return std::fabs(car->speed()) < 0.05f; }, 5));
    float stopping = Pos().z - from;
    // 60 km/h: about 15-16 m at the tyres' grip; never longer than a gentle 0.6 g stop.
    EXPECT_LT(stopping, (16.7f * 16.7f) / (2 * 0.6f * 9.81f));
    EXPECT_GT(stopping, 8.0f);
    car->SetOverrideInput(0, 0, 0);
    Seconds(1.5);  // the nose comes back up from the stop
    float parked = Pos().z;
    Seconds(5);
    EXPECT_NEAR(Pos().z, parked, 0.002f);
}

TEST_F(Driving, HoldsStillOnASlopeWithNoPedalAndClimbsItWithGas) {
    Load([&](Scene& s) {
        SceneObject& ramp = s.CreateObject("Ramp");
        ramp.SetRotation(Quat::Euler(-8, 0, 0));  // rising towards +z
        ramp.SetPosition({0, -0.5f, 0});
        ramp.AddComponent<BoxCollider>().SetSize({40, 1, 200});
        car = &MakeCar(s, {0, 0.1f, 0});
        // The car gets the ramp's own tilt, so all four wheels meet the surface together instead
        // of one axle dropping first.
        car->object().SetRotation(Quat::Euler(-8, 0, 0));
    });
    Seconds(2);
    Vec3 parked = Pos();
    Seconds(5);
    EXPECT_LT(Distance(Pos(), parked), 0.005f);
    car->SetOverrideInput(0.8f, 0, 0);
    Seconds(3);
    EXPECT_GT(Pos().z, parked.z + 3);
    car->SetOverrideInput(0, 0, 0);
    Seconds(3);  // rolls to a stop uphill, then stays
    Vec3 held = Pos();
    Seconds(3);
    EXPECT_LT(Distance(Pos(), held), 0.005f);
}

TEST_F(Driving, SteeringTurnsRightForPositiveInputAndNarrowsWithSpeed) {
    Load([&](Scene& s) {
        Road(s, {1000, 1, 1000});
        car = &MakeCar(s, {0, 0, -480});
    });
    Seconds(1);
    car->SetOverrideInput(0, 0, 1);
    Seconds(0.5);
    // Wheel steering is in radians and the limits in degrees, hence the factor. At a standstill
    // full input must reach the whole maxSteerAngle.
    EXPECT_NEAR(car->vehicle()->wheel(0).steering * 57.2958f, car->maxSteerAngle, 0.1f);
    car->SetOverrideInput(0.3f, 0, 1);
    Seconds(2.5);
    EXPECT_GT(Obj().forward().x, 0.3f);  // heading round to the right (+x)
    car->SetOverrideInput(1, 0, 0);
    Seconds(0.5);
    car->SetOverrideInput(1, 0, 0);
    // Going 5 km/h past the speed at which the narrow limit applies makes sure the check below
    // sees the fully narrowed angle.
    ASSERT_TRUE(Until([&] { return car->speed() > car->highSpeedSteerAngleAtSpeed + 5; }, 30));
    car->SetOverrideInput(1, 0, -1);
    Seconds(0.5);
    EXPECT_NEAR(car->vehicle()->wheel(1).steering * 57.2958f, -car->highSpeedSteerAngle, 0.2f);
}

struct FullLock : Driving, ::testing::WithParamInterface<float> {};

TEST_P(FullLock, DoesNotTipInAFullLockTurnAtTopSpeed) {
    Load([&](Scene& s) {
        Road(s, {2000, 1, 2000});
        car = &MakeCar(s, {0, 0, -950});
    });
    car->SetOverrideInput(1, 0, 0);
    // Top speed has to be reached before the wheel is turned, or the turn would prove little;
    // hence ASSERT, which ends the test on a time-out.
    ASSERT_TRUE(Until([&] { return car->speed() > car->maxSpeed - 2; }, 40));
    car->SetOverrideInput(1, 0, GetParam());
    float lowest = 1;
    // Upright is sampled after every step, 8 s here and 4 s under the handbrake, so a tilt the car
    // recovers from still counts. The 0.95 limit is the cosine of about 18 degrees.
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        lowest = std::min(lowest, Upright());
    }
    car->SetOverrideInput(0, 0, GetParam());  // and a handbrake turn out of it
    car->SetOverrideHandbrake(true);
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        lowest = std::min(lowest, Upright());
    }
    EXPECT_GT(lowest, 0.95f);
    EXPECT_NEAR(Pos().y, kRideHeight, 0.1f);
}
INSTANTIATE_TEST_SUITE_P(BothWays, FullLock, ::testing::Values(1.0f, -1.0f));

TEST_F(Driving, KinematicFlagFreezesTheCarAtOnce) {
    LoadFlat();
    Seconds(1);
    car->SetOverrideInput(1, 0, 0.3f);
    Seconds(3);
    Body().SetKinematic(true);
    // Read before another step runs: setting the flag must itself clear the velocity. The full
    // throttle stays on through the freeze, and the pose must still match exactly.
    EXPECT_EQ(Body().velocity().Length(), 0.0f);
    Vec3 held = Pos();
    Quat turned = Obj().rotation();
    Seconds(2);
    EXPECT_EQ(Pos(), held);
    EXPECT_EQ(Obj().rotation(), turned);
    EXPECT_FALSE(car->vehicle()->simulating());
    Body().SetKinematic(false);
    // Clears the throttle before the next step, so the released car should stay put; drifting over
    // 5 cm would mean that old speed or gas had come back.
    car->SetOverrideInput(0, 0, 0);
    Seconds(2);
    EXPECT_TRUE(car->vehicle()->simulating());
    EXPECT_LT(Distance(Pos(), held), 0.05f);
}

TEST_F(Driving, PlacedAtAStartPointItDrivesFromThere) {
    LoadFlat();
    Seconds(1);
    Obj().SetPosition({20, kRideHeight, 30});
    Obj().SetRotation(Quat::Euler(0, 90, 0));  // facing +x
    // A second without pedals shows that the physics body took over the new pose and does not pull
    // the car back to the origin.
    Seconds(1);
    EXPECT_NEAR(Pos().x, 20, 0.01f);
    EXPECT_NEAR(Pos().z, 30, 0.01f);
    car->SetOverrideInput(0.5f, 0, 0);
    Seconds(2);
    EXPECT_GT(Pos().x, 22);
    EXPECT_NEAR(Pos().z, 30, 0.05f);
}

TEST_F(Driving, TriggerVolumesDoNotLetTheWheelsDrop) {
    LoadFlat([](Scene& s) {
        SceneObject& zone = s.CreateObject("Slow Zone");
        zone.SetPosition({0, 1, 20});
        auto& box = zone.AddComponent<BoxCollider>();
        // The box spans y from -1 to 3 and z from 15 to 25, so it reaches through the road surface
        // and encloses the car as it drives in. A wheel that took the trigger for ground, or lost
        // the road inside it, would change the ride height.
        box.SetSize({10, 4, 10});
        box.SetTrigger(true);
    });
    Seconds(1);
    float outside = Pos().y;
    car->SetOverrideInput(0.4f, 0, 0);
    ASSERT_TRUE(Until([&] { return Pos().z > 20; }, 20));
    car->SetOverrideInput(0, 1, 0);
    Seconds(2);
    EXPECT_NEAR(Pos().y, outside, 0.01f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->vehicle()->wheel(i).inContact) << i;
}

}  // namespace

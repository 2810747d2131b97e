// The autopilot on small built tracks with the vehicle package's car: a turn and a reversing leg
// into a bay, a wait, a point it cannot reach on its line, a wall in its way; and route checks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/demo/autopilot.h"
#include "game/demo/demo_route.h"
#include "tests/vehicle/vehicle_fixture.h"

namespace parkade {
namespace {

// A route point on flat ground, with speed in m/s. It drives forward unless a gear is given.
RoutePoint Point(float x, float z, float speed, int gear = RoutePoint::kDrive) {
    RoutePoint p;
    p.position = {x, 0, z};
    p.speed = speed;
    p.gear = gear;
    return p;
}

// Marks a copy of the point as the bay to park in, which is allowed only for the last point of a
// route.
RoutePoint Park(RoutePoint p) {
    p.park = true;
    return p;
}

// Sets up the car with a route and an autopilot, and records the extremes of its motion while a
// test waits, so tests can check how the car drove as well as where it ended.
struct AutopilotTrack : test::VehicleFixture {
    // Not owned: the car's object owns the autopilot once Drive has added it.
    Autopilot* pilot = nullptr;
    float maxSpeed = 0;  // m/s, the fastest the car went
    // In m/s and counted as positive; it stays 0 if the car never backs up.
    float fastestBack = 0;
    // The z part of the forward direction: 1 is straight along +z, 0 is sideways, and below 0 the
    // car has turned back.
    float lowestHeading = 1;  // the least the car's nose pointed along +z

    // The flat road, the car at the origin facing +z, and the autopilot on it with `points`.
    void Drive(std::vector<RoutePoint> points, std::function<void(Scene&)> more = {}) {
        LoadFlat([&](Scene& s) {
            SceneObject& routeObject = s.CreateObject("Route");
            auto& route = routeObject.AddComponent<DemoRoute>();
            route.points = std::move(points);
            auto made = std::make_unique<Autopilot>();
            // The route is set before the autopilot joins the car, so it is never on the car
            // without one.
            made->route = Ref<DemoRoute>(&route);
            // The plain pointer is taken here because the next statement moves the unique_ptr
            // away.
            pilot = made.get();
            car->object().AddComponent(std::move(made), TypeInfoOf<Autopilot>());
            if (more) more(s);
        });
    }
    // Waits for the phase and updates the extremes each time the condition is checked. They are
    // not reset between calls, so they cover all the waits of a test.
    bool UntilPhase(Autopilot::Phase phase, double seconds) {
        return Until(
            [&] {
                // The car reports km/h, negative in reverse: 18 becomes 5 m/s, and -3.6 becomes
                // -1, which counts as 1 for fastestBack.
                float v = car->speed() / 3.6f;
                lowestHeading = std::min(lowestHeading, Obj().forward().z);
                maxSpeed = std::max(maxSpeed, v);
                fastestBack = std::max(fastestBack, -v);
                return pilot->phase() == phase;
            },
            seconds);
    }
    // Leaves height out, so the car's ride height does not count as distance from a point on the
    // ground.
    float FlatDistance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0, a.z - b.z}.Length(); }
};

TEST_F(AutopilotTrack, TurnsThenReversesIntoTheBayAndHoldsItThere) {
    const Vec3 bay{6, 0, 9};
    // Four forward points and then four in reverse. The change of gear starts the second leg,
    // which is leg 1 because legs count from 0. The last stretch runs from z = 16 down to 9, so
    // the car backs toward -z with its nose toward +z.
    Drive({Point(0, 12, 6), Point(4, 20, 4), Point(12, 23, 4), Point(17, 23, 3),
           Point(11, 23, 2, RoutePoint::kReverse), Point(7, 19.5f, 2, RoutePoint::kReverse),
           Point(6, 16, 2, RoutePoint::kReverse),
           Park(Point(bay.x, bay.z, 1.5f, RoutePoint::kReverse))});
    ASSERT_TRUE(pilot->problem().empty()) << pilot->problem();
    ASSERT_TRUE(UntilPhase(Autopilot::Phase::Holding, 60))
        << "phase " << static_cast<int>(pilot->phase()) << " at " << Pos().x << ", " << Pos().z;
    EXPECT_GT(maxSpeed, 3.5f) << "the forward leg is driven at its speed";
    EXPECT_GT(fastestBack, 1.0f) << "the bay is reached backing up";
    EXPECT_EQ(pilot->leg(), 1u);
    EXPECT_EQ(pilot->recoveries(), 0);
    EXPECT_TRUE(car->hasOverrideInput()) << "it drives through the car's inputs";
    EXPECT_EQ(car->gear(), CarController::kReverse);

    Seconds(3);  // the bar fills in 3 s: the car must not creep meanwhile
    EXPECT_LT(FlatDistance(Pos(), bay), 0.06f) << Pos().x << ", " << Pos().z;
    // 0.97 is the cosine of about 14 degrees, the most the car may stand askew.
    EXPECT_GT(Obj().forward().z, 0.97f) << "it sits square in the bay, nose out";
    EXPECT_LT(std::fabs(car->speed()), 0.05f);
    EXPECT_EQ(pilot->phase(), Autopilot::Phase::Holding);
}

TEST_F(AutopilotTrack, StandsStillThroughAWaitThenGoesOn) {
    RoutePoint gate = Point(0, 10, 4);
    gate.wait = 2;
    Drive({gate, Point(0, 25, 4)});
    ASSERT_TRUE(UntilPhase(Autopilot::Phase::Waiting, 20));
    const Vec3 stopped = Pos();
    EXPECT_NEAR(stopped.z, 10, 0.6f);
    double waited = 0;
    // The limit of 10 s ends the loop if the wait never does, and the check on the waited time
    // then fails.
    while (pilot->phase() == Autopilot::Phase::Waiting && waited < 10) {
        Steps(1);
        waited += kStep;
        // Checked after every step, so a slow creep or a short roll during the wait is caught, not
        // just the end position.
        EXPECT_LT(FlatDistance(Pos(), stopped), 0.02f);
    }
    EXPECT_NEAR(waited, 2.0, 0.05);
    ASSERT_TRUE(UntilPhase(Autopilot::Phase::Holding, 20));
    EXPECT_NEAR(Pos().z, 25, 0.6f) << "a route that does not end in a bay stops at its end";
}

TEST_F(AutopilotTrack, PassesAPointItCannotMakeInsteadOfCirclingBack) {
    // Too far to the side for the car to hit from its line at this speed.
    Drive({Point(0, 10, 6), Point(3, 10.3f, 6), Point(3, 35, 6)});
    ASSERT_TRUE(UntilPhase(Autopilot::Phase::Holding, 20));
    EXPECT_NEAR(Pos().z, 35, 0.6f);
    EXPECT_NEAR(Pos().x, 3, 0.3f);
    // 0.5 means at most 60 degrees away from +z. Circling back for the missed point would take the
    // value below 0.
    EXPECT_GT(lowestHeading, 0.5f) << "it never turned back for the point it passed";
    EXPECT_LT(fastestBack, 0.1f);
}

TEST_F(AutopilotTrack, BacksOffAndTriesAgainWhileAGateStaysShut) {
    SceneObject* gate = nullptr;
    Drive({Point(0, 30, 4)}, [&](Scene& s) {
        // The pointer is kept outside the callback so the test can take the gate away later. It
        // stands at z = 8, across the straight line to the only point at z = 30.
        gate = &s.CreateObject("Gate");
        gate->SetPosition({0, 0.75f, 8});
        gate->AddComponent<BoxCollider>().SetSize({8, 1.5f, 0.5f});
    });
    // Two recoveries show that it keeps trying and does not give up after the first.
    ASSERT_TRUE(Until([&] { return pilot->recoveries() >= 2; }, 20)) << "stuck for good";
    EXPECT_LT(Pos().z, 8);
    gate->SetActive(false);
    ASSERT_TRUE(UntilPhase(Autopilot::Phase::Holding, 30))
        << "stuck at " << Pos().x << ", " << Pos().z;
    EXPECT_NEAR(Pos().z, 30, 0.6f);
    EXPECT_NEAR(Pos().x, 0, 0.3f) << "after backing off it finds its line again";
}

TEST(DemoRouteCheck, NamesThePointAndWhatIsWrongWithIt) {
    struct Case {
        const char* what;
        std::function<void(std::vector<RoutePoint>&)> spoil;
        const char* problem;  // empty: the route is fine
    };
    // Each entry spoils one thing in a good route of three points, and the message must name that
    // point, counted from 0. NaN has its own case because every ordering comparison with it is
    // false, so a plain test for speed <= 0 would let it pass.
    const Case cases[] = {
        {"a good route", [](auto&) {}, ""},
        {"no points", [](auto& p) { p.clear(); }, "the route has no points"},
        {"gear 2", [](auto& p) { p[1].gear = 2; },
         "point 1: gear must be 0 (drive) or 1 (reverse)"},
        {"speed 0", [](auto& p) { p[0].speed = 0; }, "point 0: speed must be above 0"},
        {"speed NaN", [](auto& p) { p[2].speed = std::nanf(""); },
         "point 2: speed must be above 0"},
        {"negative wait", [](auto& p) { p[1].wait = -1; }, "point 1: wait must be 0 or more"},
        {"park midway", [](auto& p) { p[1].park = true; }, "point 1: only the last point may park"},
    };
    for (const Case& c : cases) {
        DemoRoute route;
        // Built anew for each case, so the damage from one does not reach the next.
        route.points = {Point(0, 5, 3), Point(0, 10, 3), Park(Point(0, 15, 2))};
        c.spoil(route.points);
        EXPECT_EQ(CheckDemoRoute(route), c.problem) << c.what;
    }
}

}  // namespace
}  // namespace parkade

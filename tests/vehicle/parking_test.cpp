// Precise parking with a plain controller loop, and whole drives that repeat exactly.
#include <cstring>

#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

// Parks the car at a row of targets with the fixture's ParkAt loop, then runs one scripted drive
// twice and compares the recorded poses. The second part relies on each run having a runtime of
// its own, so that nothing carries over.
struct Parking : VehicleFixture {};

TEST_F(Parking, ParksForwardAndBackwardWithinACentimetreOrTwoAndStaysThere) {
    LoadFlat();
    Seconds(1);
    // Each target starts from where the last one ended, mixing long legs with corrections of 0.3 m
    // forwards and 0.1 m backwards.
    for (float target : {10.0f, 4.0f, 4.3f, 12.0f, 11.9f}) {
        float error = ParkAt(target);
        EXPECT_LT(std::fabs(error), 0.025f) << "target " << target;
    }
    car->SetOverrideInput(0, 0, 0);
    Seconds(1);  // settled on its springs
    Vec3 parked = Pos();
    Seconds(4);
    EXPECT_LT(Distance(Pos(), parked), 0.002f);
    EXPECT_NEAR(Pos().x, 0, 0.02f);
}

std::vector<float> ScriptedDrive() {
    struct Run : VehicleFixture {
        // gtest leaves TestBody pure virtual, so a fixture created by hand must define it.
        void TestBody() override {}
    } run;
    run.LoadFlat();
    struct Leg {
        float gas, brake, steer;
        int gear;
        double seconds;
    };
    const Leg legs[] = {{1, 0, 0, 0, 3},       {0.6f, 0, 0.7f, 0, 2}, {0, 1, 0, 0, 2},
                        {0.8f, 0, -1, 1, 2.5}, {0, 0.5f, 0, 1, 1},    {1, 0, 0.4f, 0, 3}};
    std::vector<float> out;
    for (const Leg& l : legs) {
        run.car->SetGear(l.gear);
        run.car->SetOverrideInput(l.gas, l.brake, l.steer);
        run.Seconds(l.seconds);
        Vec3 p = run.Pos();
        Quat q = run.Obj().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(VehicleDeterminism, TheSameDriveTwiceEndsBitForBitTheSame) {
    std::vector<float> a = ScriptedDrive(), b = ScriptedDrive();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // Each leg records seven floats, so the fifth from the end is the last leg's z.
    EXPECT_GT(std::fabs(a[a.size() - 5]), 1.0f);  // it went somewhere
}

}  // namespace

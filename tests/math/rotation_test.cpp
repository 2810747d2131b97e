// Rotations against worked examples: the orbit camera's point, the order in which Euler angles
// apply, round trips back to angles, and looking along a direction.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/quat.h"
#include "tests/math/expect_near.h"

using namespace parkade;
using parkade::testing::ExpectNear;

namespace {

constexpr float kRad = std::numbers::pi_v<float> / 180;

TEST(Rotation, OrbitPointOfTheOrbitCamera) {
    // Elevation 35 degrees, distance 20: the vector (0, 0, -20) turned by pitch p, then yaw w.
    struct Case {
        float yaw;
        Vec3 point;
    };
    const Case cases[] = {
        {0, {0, 11.47f, -16.38f}},   // behind the target and above it
        {90, {-16.38f, 11.47f, 0}},  // a quarter circle later
        {180, {0, 11.47f, 16.38f}},  {270, {16.38f, 11.47f, 0}},
        {450, {-16.38f, 11.47f, 0}},  // the angle is never wrapped by the caller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        ExpectNear(Quat::Euler(35, c.yaw, 0) * Vec3{0, 0, -20}, c.point, 0.01f);
    }
    // And the closed form (-d cos p sin w, d sin p, -d cos p cos w) for angles in between.
    for (float p = -80; p <= 80; p += 20)
        for (float w = -360; w <= 360; w += 37) {
            const float d = 20;
            Vec3 want{-d * std::cos(p * kRad) * std::sin(w * kRad), d * std::sin(p * kRad),
                      -d * std::cos(p * kRad) * std::cos(w * kRad)};
            ExpectNear(Quat::Euler(p, w, 0) * Vec3{0, 0, -d}, want, 1e-3f);
        }
}

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
    struct Case {
        const char* name;
        Vec3 euler, in, out;
    };
    const Case cases[] = {
        {"yaw turns forward to the right", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {"pitch tips forward down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"roll turns up to the left", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        // Roll first (up to -x), then yaw (-x to +z); yaw first would leave up at -x.
        {"roll before yaw", {0, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        // Pitch first (forward to down), then yaw leaves down alone.
        {"pitch before yaw", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        // Roll first (right to up), then pitch (up to forward).
        {"roll before pitch", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0},     {35, 90, 0},    {10, 20, 30},   {350, 180, 45},
                          {300, 359, 5}, {80, 200, 100}, {275, 10, 350}, {0, 0, 180}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << ", " << e.y << ", " << e.z);
        ExpectNear(Quat::Euler(e).EulerAngles(), e, 0.01f);
    }
    // Angles outside [0, 360) come back in range, as the same rotation.
    ExpectNear(Quat::Euler(-30, -90, 400).EulerAngles(), {330, 270, 40}, 0.01f);
    // Straight up or down (gimbal lock): the angles may differ, the rotation may not.
    for (Vec3 e : {Vec3{90, 30, 0}, Vec3{270, 45, 20}, Vec3{90, 0, 60}}) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        ExpectNear(back * Vec3::Forward(), q * Vec3::Forward(), 1e-3f);
        ExpectNear(back * Vec3::Up(), q * Vec3::Up(), 1e-3f);
    }
}

TEST(Rotation, LookRotationLooksAlongTheDirectionWithWorldUp) {
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0},  {0, 0, -1},    {-3, 0, 4},
                               {1, 1, 1}, {0, -2, 1}, {5, -0.5f, -5}};
    for (Vec3 d : directions) {
        SCOPED_TRACE(::testing::Message() << d.x << ", " << d.y << ", " << d.z);
        Quat q = Quat::LookRotation(d);
        ExpectNear(q * Vec3::Forward(), d.Normalized());
        EXPECT_NEAR((q * Vec3::Right()).y, 0, 1e-5);  // no roll
        EXPECT_GT((q * Vec3::Up()).y, 0);
    }
    ExpectNear(Quat::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}, 0.01f);
    // Straight up or down has no unique answer, but must look that way and stay a rotation.
    for (Vec3 d : {Vec3{0, 1, 0}, Vec3{0, -3, 0}}) {
        Quat q = Quat::LookRotation(d);
        ExpectNear(q * Vec3::Forward(), d.Normalized());
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1, 1e-5);
    }
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
}

}  // namespace

#pragma once
// Rotations. Euler angles are in degrees and are applied roll (z) first, then pitch (x), then
// yaw (y), so that (pitch, yaw, roll) written in a scene file means what a level designer expects.
#include "engine/math/vec.h"

namespace parkade {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // (x, y, z) = pitch, yaw, roll in degrees.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Rotation whose forward (+z) looks along `forward`, keeping `up` as close to up as it can.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const { return Rotate(v); }
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Back to Euler degrees, each in [0, 360).
    Vec3 EulerAngles() const;
};

float AngleBetween(const Quat& a, const Quat& b);  // degrees
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace parkade

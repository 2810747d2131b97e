#pragma once
// Column-major 4x4 matrix, the layout OpenGL reads directly.
#include "engine/math/quat.h"

namespace parkade {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(const Quat& q);
    static Mat4 Scaling(Vec3 s);
    static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
    // A GL-style view (eye looks down -z). Our world is left-handed (+z forward), so this view
    // mirrors x: fine for shadow maps, not for the player's camera (see render_backend/camera_math.h).
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    // World to eye space for an eye at `eye` whose right, up and forward axes are given (unit and
    // at right angles); forward becomes eye-space -z.
    static Mat4 View(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    constexpr bool operator==(const Mat4&) const = default;
    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    Vec4 operator*(Vec4 v) const;
    Mat4 Inverse() const;  // general inverse; identity when singular
    Mat4 Transposed() const;
};

}  // namespace parkade

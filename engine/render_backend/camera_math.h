#pragma once
// Matrices and culling shared by every backend, so the null and GL renderers agree on what is
// in view.
#include "engine/math/mat4.h"
#include "engine/render_backend/render_types.h"

namespace parkade {

// World to eye space. Eye space is right-handed (looking down -z), so with our +x right / +z
// forward world this matrix includes a mirror: screen right is the camera's +x.
Mat4 ViewMatrix(Vec3 position, const Quat& rotation);
Mat4 ViewMatrix(const CameraData& camera);
Mat4 ProjectionMatrix(const CameraData& camera, float aspect);

// World-space box of a local box under a transform.
void TransformBounds(const Mat4& world, Vec3 localMin, Vec3 localMax, Vec3& outMin, Vec3& outMax);

struct Frustum {
    Vec4 planes[6];  // inside when dot(plane.xyz, p) + plane.w >= 0
    static Frustum FromMatrix(const Mat4& viewProjection);
    bool IntersectsBox(Vec3 min, Vec3 max) const;
};

}  // namespace parkade

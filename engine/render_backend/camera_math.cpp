/*
 * Builds the camera's matrices and decides which boxes are in view. The projection times the view
 * matrix goes to Frustum::FromMatrix, and a mesh's local box goes through TransformBounds before
 * IntersectsBox tests it against the resulting planes.
 */
#include "engine/render_backend/camera_math.h"

#include <algorithm>
#include <cmath>

namespace parkade {

Mat4 ViewMatrix(Vec3 eye, const Quat& rotation) {
    return Mat4::View(eye, rotation.Rotate(Vec3::Right()), rotation.Rotate(Vec3::Up()),
                      rotation.Rotate(Vec3::Forward()));
}

Mat4 ViewMatrix(const CameraData& camera) { return ViewMatrix(camera.position, camera.rotation); }

// A zero or negative aspect falls back to 1, so an empty window still gives a usable matrix.
Mat4 ProjectionMatrix(const CameraData& camera, float aspect) {
    return Mat4::Perspective(camera.fovYDegrees, aspect > 0 ? aspect : 1.0f, camera.nearZ,
                             camera.farZ);
}

// A box of half-size 1 turned 45 degrees about y gets an x extent of 0.707 + 0.707 = 1.414. The
// inputs are copies, so the outputs may overwrite the caller's originals.
void TransformBounds(const Mat4& world, Vec3 lmin, Vec3 lmax, Vec3& outMin, Vec3& outMax) {
    // Arvo's method: the centre moves, the extent grows by the absolute rotation-scale.
    Vec3 c = (lmin + lmax) * 0.5f, e = (lmax - lmin) * 0.5f;
    Vec3 wc = world.TransformPoint(c);
    Vec3 we;
    for (int r = 0; r < 3; ++r) {
        float s = std::fabs(world.at(r, 0)) * e.x + std::fabs(world.at(r, 1)) * e.y +
                  std::fabs(world.at(r, 2)) * e.z;
        (r == 0 ? we.x : r == 1 ? we.y : we.z) = s;
    }
    outMin = wc - we;
    outMax = wc + we;
}

// The planes are not normalised: the sign of a result is meaningful, but its size is not a
// distance.
Frustum Frustum::FromMatrix(const Mat4& m) {
    // Gribb/Hartmann: planes are sums and differences of the matrix rows.
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) {
        return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    Frustum f;
    f.planes[0] = add(r3, r0, 1);
    f.planes[1] = add(r3, r0, -1);
    f.planes[2] = add(r3, r1, 1);
    f.planes[3] = add(r3, r1, -1);
    f.planes[4] = add(r3, r2, 1);
    f.planes[5] = add(r3, r2, -1);
    return f;
}

// May accept a box just outside a frustum corner, since it rejects only when one plane has the
// whole box behind it.
bool Frustum::IntersectsBox(Vec3 mn, Vec3 mx) const {
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane normal.
        Vec3 v{p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z};
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace parkade

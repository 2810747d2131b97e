// Building Bullet shapes from collider descriptions, and the pose helpers every part of the
// world uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/asset_data.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade::physics_detail {

// Scale is left out because a Bullet transform holds only rotation and origin; MakeShape builds
// the scale into the shape instead.
Pose WorldPose(const SceneObject& o) {
    return {o.position(), o.rotation()};
}

btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}

Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

// Gives one number to keep and compare later instead of storing the whole chain. It mixes in
// object addresses, so it means nothing outside the current run.
uint64_t ChainStamp(const SceneObject& o) {
    // FNV-1a over (object, version) along the chain: a re-parented object changes both.
    uint64_t h = 1469598103934665603ull;
    for (const SceneObject* p = &o; p; p = p->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        h = (h ^ p->transformVersion()) * 1099511628211ull;
    }
    return h;
}

// Multiplies local scales axis by axis up the chain, taking no account of rotations in between. A
// child of (-1, 3, 1) under a parent of (2, 1, 1) gives (2, 3, 1), as mirroring is dropped at the
// end.
Vec3 LossyScale(const SceneObject& o) {
    Vec3 s{1, 1, 1};
    for (const SceneObject* p = &o; p; p = p->parent()) s = Scale(s, p->localScale());
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

namespace {

// A size Bullet can simulate: at least a millimetre and at most 10 km. Scenes can hold any
// float (a radius of 3.4e38 loads), and past that every contact turns into infinities.
float Positive(float v) {
    if (!(v > 0.001f)) return 0.001f;  // NaN too
    return std::min(v, 10000.0f);
}

// The last argument is the length of the straight part between the caps, not the tip-to-tip
// height.
std::unique_ptr<btCollisionShape> Capsule(int axis, float radius, float cylinder) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// Bullet takes half extents here, so the half length has to sit in the component of the chosen
// axis.
std::unique_ptr<btCollisionShape> Cylinder(int axis, float radius, float half) {
    switch (axis) {
        case 0:
            return std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
        case 2:
            return std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
        default:
            return std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
    }
}

// Radius scale across a capsule or cylinder: the larger of the two cross axes.
float CrossScale(int axis, Vec3 s) {
    // The cross-section must stay round, so one factor serves both axes: standing along y, a scale
    // of (2, 5, 3) gives 3.
    return axis == 0 ? std::max(s.y, s.z) : axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
}

}  // namespace

// Only the mesh case can fail; it then sets the error and returns with no shape. On success the
// error is left untouched, so the caller must initialise it.
OwnedShape MakeShape(const ShapeDesc& desc, Vec3 scale, const char*& error) {
    OwnedShape out;
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: {
            Vec3 h = Scale(desc.size, scale) * 0.5f;
            out.shape = std::make_unique<btBoxShape>(btVector3(
                Positive(std::fabs(h.x)), Positive(std::fabs(h.y)), Positive(std::fabs(h.z))));
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            float s = std::max({scale.x, scale.y, scale.z});
            out.shape = std::make_unique<btSphereShape>(Positive(desc.radius * s));
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            // The axis also indexes the scale below, so it must stay within 0 to 2.
            int axis = std::clamp(desc.axis, 0, 2);
            float r = Positive(desc.radius * CrossScale(axis, scale));
            float h = desc.height * scale[axis];
            // Takes both caps off the full height. When the height is less than two radii the
            // straight part is 0, which leaves a sphere.
            out.shape = Capsule(axis, r, std::min(std::max(h - 2 * r, 0.0f), 10000.0f));
            break;
        }
        case ShapeDesc::Kind::Cylinder: {
            int axis = std::clamp(desc.axis, 0, 2);
            float r = Positive(desc.radius * CrossScale(axis, scale));
            out.shape = Cylinder(axis, r, Positive(desc.height * scale[axis] * 0.5f));
            break;
        }
        case ShapeDesc::Kind::Mesh: {
            const MeshData* m = desc.mesh;
            if (!m || m->indices.size() < 3) {
                error = "has no triangles";
                return out;
            }
            out.mesh = std::make_unique<btTriangleMesh>(true, false);
            const size_t n = m->vertices.size();
            // One or two indices left over at the end are ignored: seven indices make two
            // triangles.
            for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
                uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
                if (a >= n || b >= n || c >= n) {
                    error = "has a triangle index past its vertices";
                    // Throws away the triangles added so far, so that a bad index never yields
                    // half a mesh.
                    out.mesh.reset();
                    return out;
                }
                // The scale is built into the vertices. The final false skips Bullet's merging of
                // equal vertices, which searches all earlier ones for each vertex added.
                out.mesh->addTriangle(ToBt(Scale(m->vertices[a].position, scale)),
                                      ToBt(Scale(m->vertices[b].position, scale)),
                                      ToBt(Scale(m->vertices[c].position, scale)), false);
            }
            // The shape only points at the triangle mesh, so the mesh must outlive it; that is why
            // both are returned together.
            out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            break;
        }
    }
    return out;
}

}  // namespace parkade::physics_detail

// Ray and sphere queries, and the poses drawn between fixed steps.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade {

using namespace physics_detail;

namespace {

// Passes over the ignored body and also the triggers it carries, which are separate Bullet
// objects. Scenery has no body and is never skipped.
bool Skip(const btCollisionObject* o, const RigidBody* ignore) {
    if (!ignore) return false;
    if (o->getUserIndex() == static_cast<int>(RecKind::Body))
        return static_cast<const BodyRec*>(o->getUserPointer())->owner == ignore;
    auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
    return c->body && c->body->owner == ignore;
}

// A hit on a body names the collider of the struck child and that collider's object, or the body's
// own object when no child can be told. A trigger carried by a body reports that body as well.
void Fill(RaycastHit& hit, const btCollisionObject* o, int childIndex) {
    hit.collider = nullptr;
    hit.body = nullptr;
    hit.object = nullptr;
    if (o->getUserIndex() == static_cast<int>(RecKind::Body)) {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        hit.body = b->owner;
        hit.collider = b->ChildCollider(childIndex);
        hit.object = hit.collider ? &hit.collider->object() : &b->owner->object();
    } else {
        auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
        hit.collider = c->owner;
        hit.body = c->body ? c->body->owner : nullptr;
        hit.object = &c->owner->object();
    }
}

// Bullet's closest-hit callback of either kind (a ray or a convex sweep) that passes over one
// body and remembers which child of a compound it hit.
template <class Closest, class LocalResult>
struct ClosestHit final : Closest {
    ClosestHit(const btVector3& a, const btVector3& b, uint32_t mask, const RigidBody* skip)
        : Closest(a, b), skip_(skip) {
        // Bullet's filter works both ways: the caller's mask picks the groups to hit, while this
        // group has to appear in the mask the object was added with.
        this->m_collisionFilterGroup = kQueryGroup;
        this->m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (Skip(static_cast<const btCollisionObject*>(proxy->m_clientObject), skip_)) return false;
        return Closest::needsCollision(proxy);
    }
    // Bullet reports a further hit only when it is no farther than the closest so far, so
    // overwriting `child` on each call leaves the index belonging to the final closest hit.
    btScalar addSingleResult(LocalResult& r, bool normalInWorld) override {
        // For a compound the "triangle index" is the child that was hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return Closest::addSingleResult(r, normalInWorld);
    }
    // The closest hit of `object` (the callback's own, named differently by each kind) into
    // `hit`; false when nothing was hit.
    bool Take(const btCollisionObject* object, float maxDistance, RaycastHit& hit) const {
        // On a miss `hit` is left as the caller passed it.
        if (!this->hasHit()) return false;
        hit.point = FromBt(this->m_hitPointWorld);
        hit.normal = FromBt(this->m_hitNormalWorld.normalized());
        // The fraction runs from 0 at the start to 1 at maxDistance, so 0.25 of a 40 unit cast is
        // 10. For a sphere this is how far its centre travels, not the distance to the contact
        // point.
        hit.distance = this->m_closestHitFraction * maxDistance;
        Fill(hit, object, child);
        return true;
    }
    const RigidBody* skip_;
    int child = -1;
};
using RayCallback =
    ClosestHit<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepCallback = ClosestHit<btCollisionWorld::ClosestConvexResultCallback,
                                 btCollisionWorld::LocalConvexResult>;

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           uint32_t mask, const RigidBody* ignore) {
    // Settles colliders and bodies still waiting to be placed or rebuilt, so that a query made
    // between steps sees them.
    impl_->Flush();
    Vec3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir.LengthSquared() == 0 || !(maxDistance > 0)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, mask, ignore);
    impl_->world.rayTest(from, to, cb);
    return cb.Take(cb.m_collisionObject, maxDistance, hit);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                              RaycastHit& hit, uint32_t mask, const RigidBody* ignore) {
    impl_->Flush();
    Vec3 dir = direction.Normalized();
    // The radius is held to the same rule, so a zero radius returns false and does not act as a
    // ray.
    if (dir.LengthSquared() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    // The callback gets only the centres' path; the radius acts through the sphere passed to the
    // sweep. A sphere of radius 0.5 sent straight at a wall 10 units away reports a distance of
    // 9.5.
    SweepCallback cb(from.getOrigin(), to.getOrigin(), mask, ignore);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    return cb.Take(cb.m_hitCollisionObject, maxDistance, hit);
}

namespace physics_detail {

bool BodyRec::Blends() const {
    // Kinematic bodies follow their scripts; asleep, or moved by a script after the step, the
    // transform is the truth.
    return inWorld && !owner->isKinematic() && body->isActive() &&
           ChainStamp(owner->object()) == stamp;
}

// An alpha of 0 gives the `prev` pose and 1 gives `cur`; the clamp means a body is never drawn
// beyond either. With positions 2 and 4 on an axis, 0.25 gives 2.5.
Pose BodyRec::Blend(float alpha) const {
    float t = std::clamp(alpha, 0.0f, 1.0f);
    return {Lerp(prev.position, cur.position, t), Slerp(prev.rotation, cur.rotation, t)};
}

}  // namespace physics_detail

// Searches the bodies one by one. A body that does not blend still returns true, with its object's
// actual pose; false means that the object has no body in this world, and the outputs are then
// untouched.
bool PhysicsWorld::InterpolatedPose(const SceneObject& bodyObject, float alpha, Vec3& position,
                                    Quat& rotation) const {
    for (const auto& b : impl_->bodies) {
        if (&b->owner->object() != &bodyObject) continue;
        Pose p = b->Blends() ? b->Blend(alpha) : WorldPose(bodyObject);
        position = p.position;
        rotation = p.rotation;
        return true;
    }
    return false;
}

// Bodies that do not blend are left out, as their transforms already hold the pose to draw.
// `visit` runs while the body list is being walked, so it must not add or remove bodies.
void PhysicsWorld::ForEachInterpolatedBody(
    float alpha, const std::function<void(SceneObject&, Vec3, Quat)>& visit) const {
    for (const auto& b : impl_->bodies) {
        if (!b->Blends()) continue;
        Pose p = b->Blend(alpha);
        visit(b->owner->object(), p.position, p.rotation);
    }
}

}  // namespace parkade

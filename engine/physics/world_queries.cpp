// Ray and sphere queries, and the poses drawn between fixed steps.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade {

using namespace physics_detail;

namespace {

bool Skip(const btCollisionObject* o, const RigidBody* ignore) {
    if (!ignore) return false;
    if (o->getUserIndex() == static_cast<int>(RecKind::Body))
        return static_cast<const BodyRec*>(o->getUserPointer())->owner == ignore;
    auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
    return c->body && c->body->owner == ignore;
}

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

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& a, const btVector3& b, const RigidBody* skip)
        : ClosestRayResultCallback(a, b), skip_(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (Skip(static_cast<const btCollisionObject*>(proxy->m_clientObject), skip_)) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound the "triangle index" is the child that was hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const RigidBody* skip_;
    int child = -1;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& a, const btVector3& b, const RigidBody* skip)
        : ClosestConvexResultCallback(a, b), skip_(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (Skip(static_cast<const btCollisionObject*>(proxy->m_clientObject), skip_)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const RigidBody* skip_;
    int child = -1;
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           uint32_t mask, const RigidBody* ignore) {
    impl_->Flush();
    Vec3 dir = direction.Normalized();
    if (dir.LengthSquared() == 0 || !(maxDistance > 0)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, ignore);
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * maxDistance;
    Fill(hit, cb.m_collisionObject, cb.child);
    return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                              RaycastHit& hit, uint32_t mask, const RigidBody* ignore) {
    impl_->Flush();
    Vec3 dir = direction.Normalized();
    if (dir.LengthSquared() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), ignore);
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * maxDistance;
    Fill(hit, cb.m_hitCollisionObject, cb.child);
    return true;
}

namespace physics_detail {

bool BodyRec::Blends() const {
    // Kinematic bodies follow their scripts; asleep, or moved by a script after the step, the
    // transform is the truth.
    return inWorld && !owner->isKinematic() && body->isActive() &&
           ChainStamp(owner->object()) == stamp;
}

Pose BodyRec::Blend(float alpha) const {
    float t = std::clamp(alpha, 0.0f, 1.0f);
    return {Lerp(prev.position, cur.position, t), Slerp(prev.rotation, cur.rotation, t)};
}

}  // namespace physics_detail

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

void PhysicsWorld::ForEachInterpolatedBody(
    float alpha, const std::function<void(SceneObject&, Vec3, Quat)>& visit) const {
    for (const auto& b : impl_->bodies) {
        if (!b->Blends()) continue;
        Pose p = b->Blend(alpha);
        visit(b->owner->object(), p.position, p.rotation);
    }
}

}  // namespace parkade

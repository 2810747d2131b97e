// The world's step: settle what changed, teleport moved bodies, step Bullet, move the objects,
// report contacts.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade {

using namespace physics_detail;

namespace {

// Triggers overlap-test themselves after the step (per collider pair, exactly); Bullet's own
// narrow phase would only build contact manifolds for them that nobody reads.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    if ((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) &
        PhysicsLayer::kTrigger)
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

namespace physics_detail {

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (!body->isActive() && body->getLinearVelocity().isZero() &&
            body->getAngularVelocity().isZero())
            continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

WorldImpl::WorldImpl(PhysicsWorld& owner, Scene& s) : self(owner), scene(s) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static scenery does not move by itself; the few objects a script moves are refreshed
    // one by one instead of every bound in the level every step.
    world.setForceUpdateAllAabbs(false);
    dispatcher.setNearCallback(&NearCallback);
}

WorldImpl::~WorldImpl() {
    // Components normally leave before their scene's world goes; any still here (an object kept
    // across a load) is detached so that nothing points into the freed world.
    for (auto& v : vehicles) {
        Unbind(*v);
        v->owner->world_ = nullptr;
        v->owner->rec_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->owner->rec_ = nullptr;
        b->owner->world_ = nullptr;
    }
    for (auto& r : colliderRecs) world.removeCollisionObject(r->object.get());
    for (Collider* c : colliders) {
        c->world_ = nullptr;
        c->rec_ = nullptr;
        c->body_ = nullptr;
        c->pending_ = false;
    }
}

void WorldImpl::SyncBeforeStep() {
    // Nothing moved since the last step wrote its poses back (the other steps of a frame, as a
    // rule): every body and collider is where Bullet already has it.
    const bool moved = scene.runtime().physicsMoves() != writesAfterStep;
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        b.preStepVelocity = b.body->getLinearVelocity();
        if (!moved) continue;
        const SceneObject& o = b.owner->object();
        uint64_t stamp = ChainStamp(o);
        if (stamp != b.stamp) {
            // A script moved the object: the body follows (a kinematic body sweeps there over
            // the step, pushing what is in its way; a dynamic one jumps, keeping its velocity).
            Pose pose = WorldPose(o);
            btTransform t = ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
            b.body->setWorldTransform(t);
            if (!b.owner->isKinematic()) {
                b.body->setInterpolationWorldTransform(t);
                b.body->activate(true);
                b.prev = b.cur = pose;
            }
            world.updateSingleAabb(b.body.get());
            b.stamp = stamp;
        }
    }
    if (moved)
        for (auto& r : colliderRecs) FollowObject(*r);
}

void WorldImpl::FollowObject(ColliderRec& r) {
    uint64_t stamp = ChainStamp(r.owner->object());
    if (stamp == r.stamp) return;
    r.object->setWorldTransform(ColliderTransform(*r.owner));
    world.updateSingleAabb(r.object.get());
    r.stamp = stamp;
}

void WorldImpl::SyncAfterStep() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        SceneObject& o = b.owner->object();
        b.prev = b.cur;
        if (b.owner->isKinematic()) {
            b.cur = WorldPose(o);
            continue;
        }
        // A sleeping body stays where its last awake step left it: written once more after it
        // falls asleep (that step still moved it), then skipped until it wakes.
        const bool awake = b.body->isActive();
        if (!awake && !b.awakeLastStep) continue;
        b.awakeLastStep = awake;
        const btTransform& t = b.body->getWorldTransform();
        Pose pose{FromBt(t.getOrigin() - t.getBasis() * ToBt(b.com)), FromBt(t.getRotation())};
        o.SetPosition(pose.position);
        o.SetRotation(pose.rotation);
        b.cur = pose;
        b.stamp = ChainStamp(o);
    }
    // Triggers riding on bodies follow them before the overlap test.
    for (auto& r : colliderRecs)
        if (r->body) FollowObject(*r);
    writesAfterStep = scene.runtime().physicsMoves();
}

void WorldImpl::Step(double dt) {
    Flush();
    SyncBeforeStep();
    PushVehicleCommands(dt);
    // One sub-step of exactly dt: the runtime already cuts time into fixed steps.
    world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    ++steps;
    SyncAfterStep();
    ReadVehicleStates();
    // Pairs as they stand after the move, so that triggers report the step that touched them.
    world.updateAabbs();
    world.computeOverlappingPairs();
    FindOverlaps();
    FindContacts();
    Deliver();
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<WorldImpl>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (PhysicsWorld* w = scene.System<PhysicsWorld>()) return *w;
    return scene.AddSystem<PhysicsWorld>(scene);
}

void PhysicsWorld::FixedStep(double dt) {
    impl_->Step(dt);
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) impl_->ApplyBodySettings(*b);
}

float PhysicsWorld::InterpolationAlpha() const {
    return static_cast<float>(impl_->scene.runtime().FixedStepAlpha());
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsWorld::overlapCount() const {
    return impl_->overlaps.size();
}

uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

}  // namespace parkade

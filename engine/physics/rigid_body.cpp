/*
 * Keeps the body's settings in the component and passes them on to a Bullet body held in a record
 * that the world owns. Enabling joins the scene's physics world; disabling or destroying the
 * component leaves it. Setters store their value first, so it survives while there is no record.
 * Mass, centre of mass and kinematic changes mark the record dirty, while gravity, drag and
 * sleeping are applied at once. Velocities, forces and impulses are not stored here: without a
 * body, or on a kinematic one, setting them does nothing.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade {

using namespace physics_detail;

namespace {
// Folds "no record" and "record without a body" into one null, so callers have a single pointer to
// test.
btRigidBody* Bt(physics_detail::BodyRec* rec) {
    return rec ? rec->body.get() : nullptr;
}
}  // namespace

RigidBody::~RigidBody() {
    if (world_) WorldImpl::Of(*world_).RemoveBody(*this, false);
}

void RigidBody::Enabled() {
    if (!object().scene()) return;
    WorldImpl::Of(PhysicsWorld::Of(*object().scene())).AddBody(*this);
}

void RigidBody::Disabled() {
    if (world_) WorldImpl::Of(*world_).RemoveBody(*this);
}

// From a gram to a million tonnes: past that Bullet's inertia and impulses overflow to infinity.
void RigidBody::SetMass(float kg) {
    // Zero and negative values fail the comparison and become 0.001, while 2e9 becomes 1e9.
    mass_ = kg > 1e-3f ? std::min(kg, 1e9f) : 1e-3f;  // NaN too
    if (rec_) rec_->dirty = true;
}

void RigidBody::SetKinematic(bool on) {
    // Setting the same value again must not stop a moving body, since the code below clears its
    // velocities whichever way the switch goes.
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (btRigidBody* b = Bt(rec_)) {
        // Frozen now, not at the next step: a script reading the velocity sees zero at once.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Drops forces queued since the last step, so they cannot act after the switch.
        b->clearForces();
        // Bullet works out a kinematic body's velocity from the gap between this transform and the
        // current one, so a leftover gap would show up as motion.
        b->setInterpolationWorldTransform(b->getWorldTransform());
        rec_->dirty = true;
    }
}

void RigidBody::SetUseGravity(bool on) {
    useGravity_ = on;
    // Relies on world_ being set whenever rec_ is.
    if (rec_) WorldImpl::Of(*world_).ApplyBodySettings(*rec_);
}

void RigidBody::SetDrag(float d) {
    drag_ = d < 0 ? 0 : d;
    if (rec_) WorldImpl::Of(*world_).ApplyBodySettings(*rec_);
}

void RigidBody::SetAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    if (rec_) WorldImpl::Of(*world_).ApplyBodySettings(*rec_);
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    // A Bullet body's origin is its centre of mass, so a new centre also shifts the shape and any
    // wheel mounts relative to it. The change is only marked here.
    if (rec_) rec_->dirty = true;
}

void RigidBody::SetSleepingAllowed(bool on) {
    sleepingAllowed_ = on;
    if (rec_) WorldImpl::Of(*world_).ApplyBodySettings(*rec_);
}

Vec3 RigidBody::velocity() const {
    btRigidBody* b = Bt(rec_);
    return b ? FromBt(b->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
    if (btRigidBody* b = Bt(rec_); b && !kinematic_) {
        b->setLinearVelocity(ToBt(v));
        // A sleeping body is not moved by the step, so without waking it the new velocity would
        // have no effect.
        b->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    btRigidBody* b = Bt(rec_);
    return b ? FromBt(b->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 w) {
    if (btRigidBody* b = Bt(rec_); b && !kinematic_) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (btRigidBody* b = Bt(rec_)) return FromBt(b->getCenterOfMassPosition());
    return object().TransformPoint(centerOfMass_);
}

Vec3 RigidBody::PointVelocity(Vec3 worldPoint) const {
    btRigidBody* b = Bt(rec_);
    if (!b) return {};
    // Bullet wants the offset from the centre of mass in world axes and adds spin x offset to the
    // linear velocity. Turning at 2 rad/s about +y, a point 3 m along +x gains 6 m/s along -z.
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void RigidBody::AddForce(Vec3 force) {
    if (btRigidBody* b = Bt(rec_); b && !kinematic_) {
        b->applyCentralForce(ToBt(force));
        b->activate(true);
    }
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint) {
    if (btRigidBody* b = Bt(rec_); b && !kinematic_) {
        // The offset is what gives the torque; passing the world point itself would make the spin
        // grow with distance from the world origin.
        b->applyForce(ToBt(force), ToBt(worldPoint) - b->getCenterOfMassPosition());
        b->activate(true);
    }
}

void RigidBody::AddTorque(Vec3 torque) {
    if (btRigidBody* b = Bt(rec_); b && !kinematic_) {
        b->applyTorque(ToBt(torque));
        b->activate(true);
    }
}

void RigidBody::AddImpulse(Vec3 impulse) {
    if (btRigidBody* b = Bt(rec_); b && !kinematic_) {
        // Takes effect through the mass: 10 Ns on a 5 kg body adds 2 m/s straight away.
        b->applyCentralImpulse(ToBt(impulse));
        b->activate(true);
    }
}

void RigidBody::Sleep() {
    btRigidBody* b = Bt(rec_);
    if (!b || !sleepingAllowed_ || kinematic_) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain state setter ignores the request on a body whose deactivation
    // is disabled.
    b->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (btRigidBody* b = Bt(rec_)) b->activate(true);
}

bool RigidBody::isSleeping() const {
    btRigidBody* b = Bt(rec_);
    // A body that Bullet has only marked as wanting to deactivate still counts as awake.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

bool RigidBody::inWorld() const {
    return rec_ && rec_->inWorld;
}

// Properties go through the setters, so a mass of 0 set by name is raised to 0.001 just as one set
// from code.
void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
    t.property("mass", &RigidBody::mass, &RigidBody::SetMass);
    t.property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetKinematic);
    t.property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity);
    t.property("drag", &RigidBody::drag, &RigidBody::SetDrag);
    t.property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag);
    t.property("centerOfMass", &RigidBody::centerOfMass, &RigidBody::SetCenterOfMass);
    t.property("sleepingAllowed", &RigidBody::sleepingAllowed, &RigidBody::SetSleepingAllowed);
    t.property("startAsleep", &RigidBody::startAsleep, &RigidBody::SetStartAsleep);
    t.method("Sleep", &RigidBody::Sleep);
    t.method("WakeUp", &RigidBody::WakeUp);
}

}  // namespace parkade

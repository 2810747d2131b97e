// Raycast wheels on Bullet's vehicle model, set to our axes (x right, y up, z forward), with
// wheel rays that skip the chassis and triggers.
#include "engine/physics/raycast_vehicle.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade {

using namespace physics_detail;

RaycastVehicle::RaycastVehicle(RigidBody& chassis) : chassis_(chassis) {}

RaycastVehicle::~RaycastVehicle() {
    Detach();
}

int RaycastVehicle::AddWheel(const WheelSetup& setup) {
    setups_.push_back(setup);
    WheelState s;
    s.center = setup.mount - Vec3::Up() * setup.restLength;
    s.suspensionLength = setup.restLength;
    states_.push_back(s);
    commands_.push_back(Command{0, 0, 0, setup.grip});
    if (rec_ && world_) WorldImpl::Of(*world_).Unbind(*rec_);  // rebound with the new wheel
    return wheelCount() - 1;
}

void RaycastVehicle::SetEngineForce(int w, float newtons) {
    commands_[static_cast<size_t>(w)].engine = newtons;
}
void RaycastVehicle::SetBrakeForce(int w, float newtons) {
    commands_[static_cast<size_t>(w)].brake = std::max(0.0f, newtons);
}
void RaycastVehicle::SetSteering(int w, float radians) {
    commands_[static_cast<size_t>(w)].steering = radians;
}
void RaycastVehicle::SetGrip(int w, float grip) {
    commands_[static_cast<size_t>(w)].grip = std::max(0.0f, grip);
}

RigidBody* RaycastVehicle::chassis() const {
    return chassis_.get();
}

bool RaycastVehicle::simulating() const {
    return rec_ && rec_->simulating;
}

void RaycastVehicle::Attach() {
    if (world_) return;
    RigidBody* body = chassis_.get();
    if (!body || !body->object().scene()) return;
    PhysicsWorld& w = PhysicsWorld::Of(*body->object().scene());
    WorldImpl::Of(w).AddVehicle(*this);
}

void RaycastVehicle::Detach() {
    if (!world_) return;
    WorldImpl::Of(*world_).RemoveVehicle(*this);
}

namespace physics_detail {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject& skip)
            : ClosestRayResultCallback(a, b), skip_(skip) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (proxy->m_clientObject == &skip_) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject& skip_;
    };
    Callback cb(from, to, chassis_);
    cb.m_collisionFilterGroup = kQueryGroup;
    cb.m_collisionFilterMask = PhysicsLayer::kSolid;
    world_.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.m_collisionObject->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

void WorldImpl::AddVehicle(RaycastVehicle& v) {
    auto rec = std::make_unique<VehicleRec>();
    rec->owner = &v;
    v.rec_ = rec.get();
    v.world_ = &self;
    vehicles.push_back(std::move(rec));
}

void WorldImpl::RemoveVehicle(RaycastVehicle& v) {
    VehicleRec* r = v.rec_;
    if (r) Unbind(*r);
    std::erase_if(vehicles, [r](const auto& p) { return p.get() == r; });
    v.rec_ = nullptr;
    v.world_ = nullptr;
}

void WorldImpl::Unbind(VehicleRec& v) {
    if (v.vehicle) world.removeAction(v.vehicle.get());
    v.vehicle.reset();
    v.raycaster.reset();
    v.boundTo = nullptr;
    v.simulating = false;
}

void WorldImpl::BindVehicles() {
    for (auto& vp : vehicles) {
        VehicleRec& v = *vp;
        RigidBody* rb = v.owner->chassis();
        BodyRec* want = rb && rb->world_ == &self ? rb->rec_ : nullptr;
        if (want && (!want->inWorld || rb->isKinematic())) want = nullptr;
        if (v.boundTo && (v.boundTo != want || !(v.boundCom == want->com))) Unbind(v);
        if (!want || v.boundTo) continue;

        v.raycaster = std::make_unique<WheelRaycaster>(world, *want->body);
        btRaycastVehicle::btVehicleTuning tuning;
        v.vehicle = std::make_unique<btRaycastVehicle>(tuning, want->body.get(), v.raycaster.get());
        v.vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelSetup& s : v.owner->setups_) {
            tuning.m_suspensionStiffness = s.stiffness;
            tuning.m_suspensionCompression = s.dampingCompression;
            tuning.m_suspensionDamping = s.dampingRelaxation;
            tuning.m_maxSuspensionTravelCm = s.maxTravel * 100.0f;
            tuning.m_frictionSlip = s.grip;
            tuning.m_maxSuspensionForce = s.maxSuspensionForce;
            // Mounts are given in the object's frame; Bullet wants them from the centre of mass.
            // The axle points left so that the rolling direction (up x axle) is forward.
            btWheelInfo& wi =
                v.vehicle->addWheel(ToBt(s.mount - want->com), btVector3(0, -1, 0),
                                    btVector3(-1, 0, 0), s.restLength, s.radius, tuning, s.front);
            wi.m_rollInfluence = s.rollInfluence;
        }
        v.vehicle->resetSuspension();
        world.addAction(v.vehicle.get());
        v.boundTo = want;
        v.boundCom = want->com;
    }
}

void WorldImpl::PushVehicleCommands(double dt) {
    for (auto& vp : vehicles) {
        VehicleRec& v = *vp;
        v.simulating = v.vehicle != nullptr;
        if (!v.vehicle) continue;
        const auto& cmds = v.owner->commands_;
        for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
            const auto& c = cmds[static_cast<size_t>(i)];
            v.vehicle->applyEngineForce(c.engine, i);
            // Bullet's brake is the largest rolling impulse a wheel may cancel in one step.
            v.vehicle->setBrake(static_cast<btScalar>(c.brake * dt), i);
            v.vehicle->setSteeringValue(c.steering, i);
            v.vehicle->getWheelInfo(i).m_frictionSlip = c.grip;
        }
    }
}

void WorldImpl::ReadVehicleStates() {
    for (auto& vp : vehicles) {
        VehicleRec& v = *vp;
        if (!v.vehicle) continue;
        auto& states = v.owner->states_;
        for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
            const btWheelInfo& wi = v.vehicle->getWheelInfo(i);
            WheelState& s = states[static_cast<size_t>(i)];
            s.inContact = wi.m_raycastInfo.m_isInContact;
            s.suspensionLength = wi.m_raycastInfo.m_suspensionLength;
            s.spin = wi.m_rotation;
            s.steering = wi.m_steering;
            s.skid = wi.m_skidInfo;
            s.load = wi.m_wheelsSuspensionForce;
            s.center = FromBt(wi.m_chassisConnectionPointCS) + v.boundCom -
                       Vec3::Up() * s.suspensionLength;
            s.contactPoint = FromBt(wi.m_raycastInfo.m_contactPointWS);
        }
    }
}

}  // namespace physics_detail

}  // namespace parkade

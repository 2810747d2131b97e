// Raycast wheels on Bullet's vehicle model, set to our axes (x right, y up, z forward), with
// wheel rays that skip the chassis and triggers.
#include "engine/physics/raycast_vehicle.h"

#include <algorithm>
#include <utility>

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

namespace {

// The closest solid hit along a wheel ray among the objects gathered near the car. Each object
// whose broadphase bounds the ray crosses is tested, as Bullet's own ray test would in the same
// order. A box, which is what the ground, kerbs and ramps are made of, is hit exactly (a ray
// against the box its margin makes, so contact heights are those of Bullet's test); every other
// shape goes through Bullet's test. Bullet's general convex cast is iterative and costs several
// times as much, and the wheels cast four rays each step.
struct WheelRay {
    WheelRay(const btVector3& a, const btVector3& b)
        : from(a),
          to(b),
          fromT(btQuaternion::getIdentity(), a),
          toT(btQuaternion::getIdentity(), b),
          closest(a, b) {
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            signs[i] = inverse[i] < 0;
        }
        length = dir.dot(b - a);
    }
    void Test(const btCollisionObject& o) {
        // The bounds the broadphase keeps for it, as its own ray test checks them.
        const btDbvtVolume& v =
            static_cast<const btDbvtProxy*>(o.getBroadphaseHandle())->leaf->volume;
        const btVector3 bounds[2] = {v.Mins(), v.Maxs()};
        btScalar enter = 0;
        if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, length)) return;
        const btCollisionShape* shape = o.getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            HitBox(o, *static_cast<const btBoxShape*>(shape));
        else
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&o), shape,
                                            o.getWorldTransform(), closest);
    }
    // The slab test in the box's frame: the ray enters on the axis it reaches last.
    void HitBox(const btCollisionObject& o, const btBoxShape& box) {
        const btTransform& t = o.getWorldTransform();
        const btVector3 h = box.getHalfExtentsWithMargin();
        const btVector3 a = t.invXform(from), d = t.invXform(to) - a;
        btScalar enter = -1, exit = closest.m_closestHitFraction;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0) {
                if (a[i] < -h[i] || a[i] > h[i]) return;
                continue;
            }
            btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            exit = std::min(exit, t1);
        }
        // Starting inside the box (no face to enter by) is no hit, as with Bullet's test.
        if (axis < 0 || enter < 0 || enter > exit || !(enter < closest.m_closestHitFraction))
            return;
        btVector3 normal(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1 : 1;
        closest.m_closestHitFraction = enter;
        closest.m_collisionObject = &o;
        closest.m_hitNormalWorld = t.getBasis() * normal;
        closest.m_hitPointWorld.setInterpolate3(from, to, enter);
    }

    btVector3 from, to;
    btTransform fromT, toT;
    btVector3 inverse;
    unsigned signs[3];
    btScalar length;
    btCollisionWorld::ClosestRayResultCallback closest;
};

// Every solid object but the chassis whose broadphase bounds meet a box, in the broadphase's own
// order.
struct GatherSolid final : btBroadphaseAabbCallback {
    GatherSolid(std::vector<const btCollisionObject*>& out, const btCollisionObject& skip)
        : out_(out), skip_(skip) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o != &skip_ && (proxy->m_collisionFilterGroup & PhysicsLayer::kSolid) &&
            (proxy->m_collisionFilterMask & kQueryGroup))
            out_.push_back(o);
        return true;
    }
    std::vector<const btCollisionObject*>& out_;
    const btCollisionObject& skip_;
};

}  // namespace

void WheelRaycaster::Reach(const btRaycastVehicle& vehicle) {
    const int n = vehicle.getNumWheels();
    btVector3 middle(0, 0, 0);
    for (int i = 0; i < n; ++i) middle += vehicle.getWheelInfo(i).m_chassisConnectionPointCS;
    if (n > 0) middle /= static_cast<btScalar>(n);
    btScalar spread = 0, ray = 0;
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& w = vehicle.getWheelInfo(i);
        spread = std::max(spread, (w.m_chassisConnectionPointCS - middle).length());
        ray = std::max(ray, w.getSuspensionRestLength() + w.m_wheelsRadius);
    }
    // From any wheel's mount, every wheel's ray ends within this.
    reach_ = 2 * spread + ray + btScalar(0.01);
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    // The first wheel of a step gathers what lies under the whole car, once for all four.
    if (gatheredAt_ != steps_) {
        gatheredAt_ = steps_;
        near_.clear();
        GatherSolid gather(near_, chassis_);
        const btVector3 reach(reach_, reach_, reach_);
        world_.getBroadphase()->aabbTest(from - reach, from + reach, gather);
    }
    WheelRay ray(from, to);
    for (const btCollisionObject* o : near_) {
        if (ray.closest.m_closestHitFraction == 0) break;
        ray.Test(*o);
    }
    const btCollisionWorld::ClosestRayResultCallback& cb = ray.closest;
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

        v.raycaster = std::make_unique<WheelRaycaster>(world, *want->body, steps);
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
        v.raycaster->Reach(*v.vehicle);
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

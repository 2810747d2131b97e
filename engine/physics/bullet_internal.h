#pragma once
// The Bullet side of a physics world. Internal to engine/physics: only this module's .cpp files
// include it, so no header that scripts see carries a Bullet type.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigid_body.h"

namespace parkade::physics_detail {

// Queries (rays, sweeps, wheel rays) travel in a group of their own that every object accepts;
// their mask picks the groups they see.
inline constexpr int kQueryGroup = 1 << 8;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Bullet's world, less two costs of each step:
// - A body asleep and at rest is left out of the motion forecast. Damping leaves zero velocities
//   zero, and nothing reads the forecast pose of a sleeping body: waking it either runs it
//   through this step's integration, which sets that pose afresh, or happens between steps (a
//   script's push or move), before the next forecast.
// - Kinematic bodies are looked for among the moving bodies, not among every object of the
//   level: a rigid body here is never static (a kinematic one has no static flag), so each is in
//   that list, and each body's saved state is its own, whatever the order.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
};

struct Pose {
    Vec3 position;
    Quat rotation;
};
Pose WorldPose(const SceneObject& o);
btTransform ToBt(const Pose& p);
Pose FromBt(const btTransform& t);
// Changes whenever the object or any of its parents was moved or re-parented.
uint64_t ChainStamp(const SceneObject& o);
Vec3 LossyScale(const SceneObject& o);
// A collider's shape frame in the world: its object's pose moved by its centre offset.
btTransform ColliderTransform(const Collider& c);

// A Bullet shape and the triangle store a mesh shape points into.
struct OwnedShape {
    std::unique_ptr<btTriangleMesh> mesh;  // declared first: the shape goes before its triangles
    std::unique_ptr<btCollisionShape> shape;
    explicit operator bool() const { return shape != nullptr; }
};
// Null shape (with `error` set) when the desc cannot be built.
OwnedShape MakeShape(const ShapeDesc& desc, Vec3 scale, const char*& error);

struct BodyRec;

// What a collision object's user pointer leads to.
enum class RecKind : int { Body = 1, Collider = 2 };

// A collider with a collision object of its own: static scenery or a trigger.
struct ColliderRec {
    Collider* owner = nullptr;
    BodyRec* body = nullptr;  // a trigger riding on this body
    OwnedShape shape;
    std::unique_ptr<btCollisionObject> object;
    uint64_t stamp = 0;
};

// One collider's part of a body's shape.
struct BodyChild {
    Collider* collider = nullptr;
    OwnedShape shape;
    btTransform local;  // in the body's frame, whose origin is the centre of mass
};

struct BodyRec {
    RigidBody* owner = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<BodyChild> children;     // shape parts, rebuilt from `colliders`
    std::vector<Collider*> colliders;    // solid colliders placed on this body
    std::vector<ColliderRec*> triggers;  // triggers riding on it
    Vec3 com;                            // centre of mass used by the current shape
    bool inWorld = false;
    bool dirty = true;
    bool placedOnce = false;  // in its world at least once (a later rebuild keeps its state)
    bool awakeLastStep = true;  // its pose was written back after the last step
    uint64_t stamp = 0;
    Pose prev, cur;  // object poses after the last two steps, for drawing between them
    // Drawn between its last two steps' poses (world_queries.cpp), `alpha` of the way from the
    // last step to the next.
    bool Blends() const;
    Pose Blend(float alpha) const;
    btVector3 preStepVelocity{0, 0, 0};
    Collider* ChildCollider(int index) const;
};

// Wheel rays: the closest solid hit, never the chassis itself nor a trigger. What lies under the
// car is gathered from the broadphase once a step (`steps`, the world's count) and each wheel's
// ray is tested against that alone.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, const uint64_t& steps)
        : world_(world), chassis_(chassis), steps_(steps) {}
    // Measures the wheels (after they are added) for the gathering.
    void Reach(const btRaycastVehicle& vehicle);
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    const uint64_t& steps_;
    btScalar reach_ = 0;
    uint64_t gatheredAt_ = ~uint64_t{0};
    std::vector<const btCollisionObject*> near_;
};

struct VehicleRec {
    RaycastVehicle* owner = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    BodyRec* boundTo = nullptr;
    Vec3 boundCom;
    bool simulating = false;
};

struct Overlap {
    uint32_t triggerSerial, otherSerial;
    Collider* trigger;
    Collider* other;
    bool operator<(const Overlap& o) const {
        return triggerSerial != o.triggerSerial ? triggerSerial < o.triggerSerial
                                                : otherSerial < o.otherSerial;
    }
};

// One side of a solid contact: a body, or a static collider.
struct ContactSide {
    uint32_t serial = 0;
    BodyRec* body = nullptr;
    Collider* collider = nullptr;  // the collider that touched (a body's part, or the static one)
};
struct ContactPair {
    uint64_t key;  // the two sides' serials, smaller first
    ContactSide a, b;
    Vec3 point, normal;  // normal points from b to a
    float relativeSpeed;
};

struct Delivery {
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, Collision };
    Kind kind;
    Ref<SceneObject> target;
    Ref<Collider> other;  // triggers
    Collision contact;    // collisions
};


// Bullet's default pools hold 4,096 contact manifolds and pair algorithms and touch every page
// of them (4 MB resident) whether a scene needs them or not. Past 256, Bullet takes more from
// the heap, so a crowded scene still works.
inline btDefaultCollisionConstructionInfo SmallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct WorldImpl {
    WorldImpl(PhysicsWorld& self, Scene& scene);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;
    static WorldImpl& Of(PhysicsWorld& w) { return *w.impl_; }

    // Components joining and leaving (world_placement.cpp).
    void AddBody(RigidBody& rb);
    // `deliver` false (a component's destructor): the exits are dropped, since the objects
    // around may be half gone.
    void RemoveBody(RigidBody& rb, bool deliver = true);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool deliver = true);
    void ColliderChanged(Collider& c);
    void Flush();  // places what is pending and rebuilds changed bodies
    static BodyRec* FindBody(const WorldImpl& w, const Collider& c);
    static void MarkPending(WorldImpl& w, Collider& c);
    static void Unplace(WorldImpl& w, Collider& c);
    static void Place(WorldImpl& w, Collider& c);
    static void Rebuild(WorldImpl& w, BodyRec& b);
    void ApplyBodySettings(BodyRec& b);

    // The step (physics_world.cpp).
    void Step(double dt);
    void SyncBeforeStep();
    void SyncAfterStep();
    void FollowObject(ColliderRec& r);  // moves a collider's own object after its scene object

    // Vehicles (raycast_vehicle.cpp).
    void AddVehicle(RaycastVehicle& v);
    void RemoveVehicle(RaycastVehicle& v);
    void BindVehicles();
    void PushVehicleCommands(double dt);
    void ReadVehicleStates();
    void Unbind(VehicleRec& v);

    // Contacts (world_contacts.cpp).
    void FindOverlaps();
    void FindContacts();
    void EndOverlaps(const Collider& c, bool onlyAsOther);
    void DropContacts(uint32_t serial);
    void QueueTrigger(Delivery::Kind kind, Collider& trigger, Collider& other);
    void Deliver();
    void Finish(bool deliver);  // delivers what is queued, or drops it
    ContactSide SideOf(const btCollisionObject& o, int childIndex) const;

    PhysicsWorld& self;
    Scene& scene;
    btDefaultCollisionConfiguration config{SmallCollisionPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliderRecs;
    std::vector<Collider*> colliders;  // every registered collider
    std::vector<Collider*> pending;
    std::vector<std::unique_ptr<VehicleRec>> vehicles;
    std::vector<Overlap> overlaps;  // sorted
    std::vector<Overlap> scratchOverlaps;
    std::vector<ContactPair> contacts;  // sorted by key
    std::vector<ContactPair> scratchContacts;
    std::vector<Delivery> queue;
    bool delivering = false;
    bool anyPending = false;
    uint32_t nextSerial = 1;
    uint64_t steps = 0;
    uint64_t writesAfterStep = ~uint64_t{0};  // the runtime's physics moves after the last step
};

}  // namespace parkade::physics_detail

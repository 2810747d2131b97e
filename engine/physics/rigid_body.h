#pragma once
// A rigid body: makes its object move under physics, shaped by the colliders on it and below
// it. Dynamic bodies are moved by the world and their objects follow after each step; a
// kinematic body follows its object instead (scripts move it) and pushes dynamic bodies aside.
// Moving a dynamic body's object from a script teleports the body, keeping its velocity.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace parkade {

class PhysicsWorld;
namespace physics_detail {
struct WorldImpl;
struct BodyRec;
}  // namespace physics_detail

class RigidBody final : public Component {
public:
    static constexpr std::string_view kTypeName = "RigidBody";
    ~RigidBody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    // Switching on freezes the body at once (velocities zero); it then only moves with its
    // object. Switching off hands it back to the simulation, at rest.
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Linear and angular drag: the fraction of speed lost is about 1 - e^(-drag) per second.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // Centre of mass in the object's frame (a low one keeps vehicles on their wheels).
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vec3 local);
    // False keeps the body awake for ever (the player's car).
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool on);
    // True puts the body to sleep when it first enters its world: for loose props placed at rest
    // (cones), which then cost nothing until something touches them and wakes them. A body so
    // placed in mid-air hangs there until touched.
    bool startAsleep() const { return startAsleep_; }
    void SetStartAsleep(bool on) { startAsleep_ = on; }

    // World-frame velocities; angular in radians per second.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    Vec3 PointVelocity(Vec3 worldPoint) const;
    Vec3 worldCenterOfMass() const;

    // Forces act over the next step; impulses change velocity at once. World frame.
    void AddForce(Vec3 force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint);
    void AddTorque(Vec3 torque);
    void AddImpulse(Vec3 impulse);

    void Sleep();
    void WakeUp();
    bool isSleeping() const;

    // True while the body is in its world (live, and placed before the last step).
    bool inWorld() const;

    void Enabled() override;
    void Disabled() override;
    static void Reflect(TypeBuilder<RigidBody>& t);

private:
    friend struct physics_detail::WorldImpl;
    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    Vec3 centerOfMass_{};
    bool sleepingAllowed_ = true;
    bool startAsleep_ = false;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRec* rec_ = nullptr;  // owned by the world
};

}  // namespace parkade

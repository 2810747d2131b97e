#pragma once
// A body held up by raycast wheels: each wheel casts a ray down from its suspension mount and
// pushes the chassis with a spring and damper, and its tyre grips the ground along and across
// its rolling direction. The vehicle package builds cars on it; all values are in the chassis
// object's frame (+x right, +y up, +z forward) and SI units.
//
// The wheels are stepped inside the physics step while the chassis body is in its world and
// dynamic; a kinematic or switched-off chassis leaves them idle with their commands kept.
// Wheel rays see static scenery and other bodies, never triggers or the chassis itself.
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace parkade {

class RigidBody;
class PhysicsWorld;
namespace physics_detail {
struct WorldImpl;
struct VehicleRec;
}  // namespace physics_detail

struct WheelSetup {
    Vec3 mount;  // top of the suspension, chassis object frame
    float radius = 0.35f;
    float restLength = 0.2f;  // suspension length with no load
    float maxTravel = 0.15f;  // how far the suspension may move either side of rest
    // Spring and dampers per kilogram of chassis mass (the whole mass, not the wheel's share).
    float stiffness = 25;
    float dampingCompression = 2.2f;
    float dampingRelaxation = 3.0f;
    float grip = 1.5f;           // tyre friction: the largest push, relative to the wheel's load
    float rollInfluence = 0.1f;  // 0: cornering forces cannot roll the chassis; 1: fully
    float maxSuspensionForce = 1e6f;
    bool front = false;
};

struct WheelState {
    bool inContact = false;
    float suspensionLength = 0;  // current, mount to wheel centre
    float spin = 0;              // accumulated roll angle, radians (positive rolling forward)
    float steering = 0;          // radians, positive turns right
    float skid = 1;              // 1 full grip, towards 0 the tyre slides
    float load = 0;              // suspension force, newtons
    Vec3 center;                 // wheel centre, chassis object frame
    Vec3 contactPoint;           // world frame, valid while in contact
};

class RaycastVehicle {
public:
    explicit RaycastVehicle(RigidBody& chassis);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    int AddWheel(const WheelSetup& setup);
    int wheelCount() const { return static_cast<int>(setups_.size()); }
    const WheelSetup& setup(int wheel) const { return setups_[static_cast<size_t>(wheel)]; }
    const WheelState& wheel(int wheel) const { return states_[static_cast<size_t>(wheel)]; }

    // Commands, kept until changed. The engine force pushes along the wheel's rolling
    // direction (negative backward); the brake resists rolling either way, up to the given
    // force, and holds the vehicle still. A wheel with an engine force ignores its brake.
    void SetEngineForce(int wheel, float newtons);
    void SetBrakeForce(int wheel, float newtons);
    void SetSteering(int wheel, float radians);
    void SetGrip(int wheel, float grip);

    // Joins or leaves the chassis's world; a vehicle is stepped only while attached.
    void Attach();
    void Detach();
    bool attached() const { return world_ != nullptr; }
    // True while the wheels were stepped in the last physics step.
    bool simulating() const;
    RigidBody* chassis() const;

private:
    friend struct physics_detail::WorldImpl;
    struct Command {
        float engine = 0, brake = 0, steering = 0, grip = 0;
    };
    Ref<RigidBody> chassis_;
    std::vector<WheelSetup> setups_;
    std::vector<WheelState> states_;
    std::vector<Command> commands_;
    PhysicsWorld* world_ = nullptr;
    physics_detail::VehicleRec* rec_ = nullptr;  // owned by the world
};

}  // namespace parkade

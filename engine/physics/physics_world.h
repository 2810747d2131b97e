#pragma once
// One physics world per scene, made the first time a body or collider of that scene is enabled.
// The runtime steps it once per fixed step, after the components' FixedStep hooks:
//   1. place colliders and bodies enabled or changed since the last step; teleport bodies whose
//      objects a script moved; 2. step the simulation by the fixed step; 3. move the dynamic
//   bodies' objects; 4. deliver trigger enter/exit and collision-enter callbacks.
// Runs the same way headless and in the window: the same inputs give the same positions.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_layers.h"

namespace parkade {

class Collider;
class RigidBody;
class SceneObject;
namespace physics_detail {
struct WorldImpl;
}

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;   // may be null for a body's shape seen whole
    RigidBody* body = nullptr;      // null for static scenery
    SceneObject* object = nullptr;  // the collider's object (or the body's)
};

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, made on first use.
    static PhysicsWorld& Of(Scene& scene);
    static PhysicsWorld* Find(const Scene& scene) { return scene.System<PhysicsWorld>(); }

    void FixedStep(double dt) override;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    // Closest hit along a ray or a swept sphere, against the groups in `mask`; `ignore` (and
    // its triggers) is skipped. Direction need not be normalised.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 uint32_t mask = PhysicsLayer::kSolid, const RigidBody* ignore = nullptr);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                    uint32_t mask = PhysicsLayer::kSolid, const RigidBody* ignore = nullptr);

    // Smooth drawing between fixed steps. `alpha` is the fraction of a fixed step that has
    // passed since the last one (0..1); InterpolationAlpha() is the runtime's, for this frame.
    // A dynamic body is drawn between its last two steps' poses. It is drawn where its
    // transform says when it is asleep, or when a script moved it since the last step (that
    // move is where it is now). Kinematic bodies follow their scripts and are never blended.
    // Nothing here writes a transform: scripts and physics see only the stepped poses.
    float InterpolationAlpha() const;
    // False when the object has no body in this world.
    bool InterpolatedPose(const SceneObject& bodyObject, float alpha, Vec3& position,
                          Quat& rotation) const;
    // Every body drawn away from its transform (the blended ones), with the pose to draw it at.
    void ForEachInterpolatedBody(float alpha,
                                 const std::function<void(SceneObject&, Vec3, Quat)>& visit) const;

    // Counts for tests, tools and benchmarks.
    size_t bodyCount() const;
    size_t colliderCount() const;
    size_t overlapCount() const;
    uint64_t stepCount() const;

private:
    friend struct physics_detail::WorldImpl;
    friend class RigidBody;
    friend class Collider;
    friend class RaycastVehicle;
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace parkade

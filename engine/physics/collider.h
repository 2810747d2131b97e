#pragma once
// Colliders: the shapes that bodies and triggers are made of.
//
// - A collider on an object with a RigidBody, or below one (down to the next body), is part of
//   that body's shape; several such colliders make one compound shape.
// - A collider with no body above it is static scenery.
// - A trigger collider pushes nothing. It reports bodies' colliders that start or stop
//   overlapping it: TriggerEnter/TriggerExit on every live script of the trigger's object (with
//   the body's collider) and of the other collider's object and its body's object (with the
//   trigger), once per collider pair. Triggers see bodies only, not static scenery or triggers.
// - Switching a collider's object off, disabling or destroying the collider ends its overlaps
//   at once (exits go to the scripts that are still live) and takes it out of the world.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/vec.h"

namespace parkade {

struct MeshData;
class RigidBody;
class PhysicsWorld;
namespace physics_detail {
struct WorldImpl;
struct ColliderRec;
struct BodyRec;
}  // namespace physics_detail

// A collider's shape in its object's frame, before the object's scale.
struct ShapeDesc {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Cylinder, Mesh };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};   // box: full extents
    float radius = 0.5f;  // sphere, capsule, cylinder
    float height = 2.0f;  // capsule (tip to tip) and cylinder
    int axis = 1;         // capsule and cylinder: 0 x, 1 y, 2 z
    const MeshData* mesh = nullptr;
};

class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    // Offset of the shape from its object's origin, in the object's frame.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c);

    // The body this collider is part of (also for a trigger riding on a body); null for static
    // scenery and before the world has placed the collider (it does so before each step).
    RigidBody* attachedBody() const;

    // Fills `desc`; false when no shape can be made (a mesh collider without its mesh).
    virtual bool Describe(ShapeDesc& desc) const = 0;

    void Enabled() override;
    void Disabled() override;

protected:
    // Subclasses call this when a value of their shape changed; the world rebuilds the shape
    // before the next step.
    void ShapeChanged();

    template <class T>
    static void ReflectCollider(TypeBuilder<T>& t) {
        t.template property<bool>("isTrigger", &Collider::isTrigger, &Collider::SetTrigger);
        t.template property<Vec3>("center", &Collider::center, &Collider::SetCenter);
    }

private:
    friend struct physics_detail::WorldImpl;
    bool isTrigger_ = false;
    Vec3 center_{};
    // World-side state, owned by the world.
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderRec* rec_ = nullptr;  // own collision object (static or trigger)
    physics_detail::BodyRec* body_ = nullptr;     // the body whose shape includes this one
    uint32_t serial_ = 0;                         // order of registration in the world
    bool pending_ = false;                        // waiting to be placed
};

}  // namespace parkade

/*
 * Adds the rigid body and five concrete collider types to the single global registry;
 * AxialCollider itself is not added, only its two subclasses.
 */
#include "engine/physics/register_physics.h"

#include "engine/core/type_info.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"

namespace parkade {

void RegisterPhysicsComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<RigidBody>();
    r.Add<BoxCollider>();
    r.Add<SphereCollider>();
    r.Add<CapsuleCollider>();
    r.Add<CylinderCollider>();
    r.Add<MeshCollider>();
}

}  // namespace parkade

#pragma once
// A static triangle-mesh collider for ground, ramps and walls. The mesh comes by name from the
// runtime's MeshProvider (the application's asset library), or directly from code. The triangles
// are copied when the collider enters the world, so the mesh need not outlive that moment.
// Mesh colliders are static scenery only: under a body or as a trigger they are left out, with
// one log line.
#include <string_view>

#include "engine/core/asset_name.h"
#include "engine/physics/collider.h"

namespace parkade {

class MeshCollider final : public Collider {
public:
    static constexpr std::string_view kTypeName = "MeshCollider";

    MeshName mesh() const { return mesh_; }
    void SetMesh(MeshName name);
    // A mesh given by code; it wins over the name. The caller keeps it alive until the
    // collider has entered the world.
    void SetMeshData(const MeshData* data);

    bool Describe(ShapeDesc& desc) const override;
    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    MeshName mesh_;
    const MeshData* data_ = nullptr;
};

}  // namespace parkade

#pragma once
// Where mesh colliders named by a mesh take their triangles from: the application's asset library,
// installed at start-up as a service of its runtime (rt.GetService<MeshProvider>()), so two games
// in one process each read their own library. With none installed a named mesh is not found.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/typed_registry.h"

namespace parkade {

struct MeshData;

class MeshProvider final : public Service {
public:
    using Lookup = std::function<const MeshData*(std::string_view name)>;

    void Set(Lookup lookup) { lookup_ = std::move(lookup); }
    // The mesh of that name, or null.
    const MeshData* Find(std::string_view name) const { return lookup_ ? lookup_(name) : nullptr; }

private:
    Lookup lookup_;
};

}  // namespace parkade

#pragma once
// Generated meshes are lists of separate triangles, three corners each, even where two
// triangles of one flat face share corners. A rasteriser shades each distinct index once, so
// indexing equal corners once draws the same picture for fewer vertex-shader runs.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/asset_data.h"

namespace parkade {

// The distinct vertices of `vertices` (equal in every byte), in the order first used, with
// `indices` rewritten to index them. `indices` must index `vertices`.
std::vector<Vertex> WeldVertices(std::span<const Vertex> vertices, std::vector<uint32_t>& indices);

}  // namespace parkade

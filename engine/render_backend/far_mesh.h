#pragma once
// A cheaper stand-in for a small mesh seen from far away, where it covers only a few pixels:
// corners that fall in the same cell of a coarse grid over the mesh's box are merged, and
// triangles that collapse, turn over or repeat another are dropped. What is left keeps each
// corner's normal, colour and texture coordinates, and its winding.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/asset_data.h"

namespace parkade {

struct FarMesh {
    std::vector<Vertex> vertices;  // three for each triangle
    std::vector<uint32_t> indices;
};

// Merges on a grid of `cellsAcross` cells along each side of the box. Empty when the
// stand-in would not save at least a fifth of the triangles (or the mesh has none to spare).
// `indices` must index `vertices`.
FarMesh BuildFarMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                     int cellsAcross);

}  // namespace parkade

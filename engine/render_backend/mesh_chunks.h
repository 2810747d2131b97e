#pragma once
// Large meshes (the ground, long roads) cut into square cells of the ground plane, so each
// cell is culled against the view and lit only by the lights that reach it, instead of the
// whole mesh paying for every light along it on every pixel.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace parkade {

struct MeshChunk {
    uint32_t firstIndex = 0, indexCount = 0;
    Vec3 boundsMin, boundsMax;  // of the chunk's own triangles, in the mesh's space
};

// For a mesh wider than `cell` along x or z: reorders `indices` (whole triangles, each kept
// intact and in its own winding) so that the triangles of each cell, by the centre of their
// corners, are consecutive, and returns one chunk per non-empty cell. A smaller mesh gets no
// chunks and keeps its order. `indices` must index `positions`.
std::vector<MeshChunk> ChunkMesh(std::span<const Vec3> positions, std::vector<uint32_t>& indices,
                                 float cell);

}  // namespace parkade

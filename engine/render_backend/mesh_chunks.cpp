/*
 * Sorts a mesh's triangles by the ground cell their centre falls in and describes the run of each
 * cell as a chunk. Triangles get a cell number first, a list of triangle numbers is sorted by it,
 * and the index list is then rebuilt in that order while the chunks' bounds grow. The caller's
 * indices are replaced only at the end, so the early returns leave them untouched.
 */
#include "engine/render_backend/mesh_chunks.h"

#include <algorithm>
#include <cmath>

namespace parkade {

std::vector<MeshChunk> ChunkMesh(std::span<const Vec3> positions, std::vector<uint32_t>& indices,
                                 float cell) {
    std::vector<MeshChunk> chunks;
    if (positions.empty() || indices.size() < 3 || !(cell > 0)) return chunks;
    Vec3 mn = positions[0], mx = positions[0];
    for (const Vec3& p : positions) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    if (mx.x - mn.x <= cell && mx.z - mn.z <= cell) return chunks;
    const int nx = std::max(1, static_cast<int>(std::ceil((mx.x - mn.x) / cell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((mx.z - mn.z) / cell)));
    const size_t triangles = indices.size() / 3;
    std::vector<uint32_t> cellOf(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        Vec3 c = (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] +
                  positions[indices[t * 3 + 2]]) /
                 3.0f;
        // A centre on the far edge would land one cell too far: with a width of 20 and a cell of
        // 10, nx is 2 and 20 / 10 gives 2, which the clamp brings back to 1.
        int x = std::clamp(static_cast<int>((c.x - mn.x) / cell), 0, nx - 1);
        int z = std::clamp(static_cast<int>((c.z - mn.z) / cell), 0, nz - 1);
        cellOf[t] = static_cast<uint32_t>(z * nx + x);
    }
    std::vector<uint32_t> order(triangles);
    for (size_t t = 0; t < triangles; ++t) order[t] = static_cast<uint32_t>(t);
    // Stability keeps the triangles of a cell in their original order.
    std::stable_sort(order.begin(), order.end(),
                     [&cellOf](uint32_t a, uint32_t b) { return cellOf[a] < cellOf[b]; });
    std::vector<uint32_t> sorted;
    sorted.reserve(triangles * 3);
    for (size_t k = 0; k < triangles; ++k) {
        uint32_t t = order[k];
        // The empty test comes first, so order[k - 1] is not read at k = 0.
        if (chunks.empty() || cellOf[t] != cellOf[order[k - 1]]) {
            MeshChunk c;
            c.firstIndex = static_cast<uint32_t>(sorted.size());
            // Bounds start at a real corner and can reach outside the cell, since only the centre
            // decides membership.
            c.boundsMin = c.boundsMax = positions[indices[t * 3]];
            chunks.push_back(c);
        }
        MeshChunk& c = chunks.back();
        for (int v = 0; v < 3; ++v) {
            const Vec3& p = positions[indices[t * 3 + v]];
            c.boundsMin = {std::min(c.boundsMin.x, p.x), std::min(c.boundsMin.y, p.y),
                           std::min(c.boundsMin.z, p.z)};
            c.boundsMax = {std::max(c.boundsMax.x, p.x), std::max(c.boundsMax.y, p.y),
                           std::max(c.boundsMax.z, p.z)};
            sorted.push_back(indices[t * 3 + v]);
        }
        c.indexCount += 3;
    }
    // A trailing partial triangle (never drawn) stays at the end.
    sorted.insert(sorted.end(), indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3),
                  indices.end());
    indices = std::move(sorted);
    return chunks;
}

}  // namespace parkade

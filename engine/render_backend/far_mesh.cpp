#include "engine/render_backend/far_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace parkade {
namespace {

uint64_t CellKey(Vec3 p, Vec3 origin, Vec3 cell, int cells) {
    auto at = [&](float v, float o, float c) {
        return static_cast<uint64_t>(std::clamp(static_cast<int>((v - o) / c), 0, cells - 1));
    };
    return at(p.x, origin.x, cell.x) | at(p.y, origin.y, cell.y) << 21 |
           at(p.z, origin.z, cell.z) << 42;
}

struct TriangleKeyHash {
    size_t operator()(const std::array<uint32_t, 3>& t) const {
        return (static_cast<size_t>(t[0]) * 73856093u) ^ (static_cast<size_t>(t[1]) * 19349663u) ^
               (static_cast<size_t>(t[2]) * 83492791u);
    }
};

}  // namespace

FarMesh BuildFarMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                     int cellsAcross) {
    FarMesh far;
    const size_t triangles = indices.size() / 3;
    if (cellsAcross < 1 || triangles < 4 || vertices.empty()) return far;
    Vec3 mn = vertices[0].position, mx = mn;
    for (const Vertex& v : vertices) {
        mn = Min(mn, v.position);
        mx = Max(mx, v.position);
    }
    const Vec3 size = mx - mn;
    const float longest = std::max({size.x, size.y, size.z});
    if (!(longest > 0) || !std::isfinite(longest)) return far;
    // As many cells along each side, so a thin part (a pole, a sign) keeps its width.
    const float least = longest * 1e-4f;
    const Vec3 cell =
        Vec3{std::max(size.x, least), std::max(size.y, least), std::max(size.z, least)} /
        static_cast<float>(cellsAcross);

    // Each corner moves to the mean of the corners in its cell.
    std::unordered_map<uint64_t, uint32_t> cellOf;
    std::vector<Vec3> sums;
    std::vector<float> counts;
    std::vector<uint32_t> cellIndex(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto [it, added] = cellOf.try_emplace(CellKey(vertices[i].position, mn, cell, cellsAcross),
                                              static_cast<uint32_t>(sums.size()));
        if (added) {
            sums.push_back({});
            counts.push_back(0);
        }
        cellIndex[i] = it->second;
        sums[it->second] = sums[it->second] + vertices[i].position;
        counts[it->second] += 1;
    }

    std::unordered_set<std::array<uint32_t, 3>, TriangleKeyHash> kept;
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* corner = &indices[t * 3];
        std::array<uint32_t, 3> key{cellIndex[corner[0]], cellIndex[corner[1]],
                                    cellIndex[corner[2]]};
        if (key[0] == key[1] || key[1] == key[2] || key[0] == key[2]) continue;
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = sums[key[k]] / counts[key[k]];
        const Vertex& a = vertices[corner[0]];
        const Vertex& b = vertices[corner[1]];
        const Vertex& c = vertices[corner[2]];
        // Merging can fold a triangle over; it would show its back, so it goes.
        Vec3 before = Cross(b.position - a.position, c.position - a.position);
        if (Dot(Cross(p[1] - p[0], p[2] - p[0]), before) <= 0) continue;
        // The same cells in the same turn are the same face (the two sides of a thin slab
        // turn opposite ways, and both stay).
        std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
        if (!kept.insert(key).second) continue;
        for (int k = 0; k < 3; ++k) {
            Vertex v = vertices[corner[k]];
            v.position = p[k];
            far.indices.push_back(static_cast<uint32_t>(far.vertices.size()));
            far.vertices.push_back(v);
        }
    }
    if (far.indices.size() * 5 > indices.size() * 4) return {};
    return far;
}

}  // namespace parkade

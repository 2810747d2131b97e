/*
 * Checks the geometry of each mesh the library lists, by running two parameterised tests per name
 * against one shared library. The first looks at the vertex and index data itself: ranges, unit
 * normals, exact bounds and flat shading. The second splits a solid into connected parts and
 * proves each one closed and facing outwards, while open surfaces need only face up. A new mesh is
 * picked up through MeshNames, and an open one must be in kFlat or carry one of the road prefixes
 * tested there, or it fails as an unclosed solid.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "tests/art/game_art_library.h"

namespace parkade {
namespace {

// Meshes that are open surfaces rather than closed solids.
const std::set<std::string_view> kFlat = {"plane",
                                          "road_straight",
                                          "road_stub",
                                          "road_straight_n1",
                                          "road_straight_n2",
                                          "road_straight_n3",
                                          "road_straight_n4",
                                          "road_straight_n6",
                                          "road_straight_n9",
                                          "road_bend_r30",
                                          "road_bend_l30",
                                          "road_bend_r40",
                                          "road_bend_l40",
                                          "road_mouth",
                                          "road_mouth_old_street",
                                          "road_turn",
                                          "road_turn_quay",
                                          "road_turn_north_street",
                                          "road_turn_corner_street",
                                          "road_turn_quay_street",
                                          "road_turn_quay_road",
                                          "road_turn_deck_corner",
                                          "road_turn_deck_west",
                                          "road_turn_deck_east",
                                          "road_mouth_high_street",
                                          "road_turn_old_street",
                                          "yard_edge_24x40",
                                          "yard_edge_40x24",
                                          "yard_edge_40x40",
                                          "yard_edge_40x32",
                                          "paving_20x6",
                                          "ground",
                                          "water"};

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using Key = std::tuple<uint32_t, uint32_t, uint32_t>;
// Positions are compared by their bits, with no tolerance, so corners meant to meet must hold
// identical floats. Even 0.0 and -0.0 give different keys and would leave a seam.
Key KeyOf(Vec3 p) {
    return {std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
            std::bit_cast<uint32_t>(p.z)};
}

// Groups triangles that share corner positions: each group is one closed part of the mesh (or
// several parts that touch).
std::vector<std::vector<size_t>> Parts(const MeshData& m) {
    // Union-find over triangles: each starts as its own root, and sharing a corner merges two
    // groups. Positions are used rather than indices because flat shading gives neighbouring faces
    // separate vertices at the same place.
    size_t n = m.indices.size() / 3;
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parents to the root and shortens the path on the way: with 3 to 2 to 1 to 0, find(3)
    // points 3 at 1, then stops at 0.
    auto find = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<Key, size_t> owner;
    for (size_t t = 0; t < n; ++t)
        for (int k = 0; k < 3; ++k) {
            // The first triangle to reach a position owns it. If triangle 0 owns a corner and
            // triangle 5 turns up there, emplace fails and 5's root is hung under 0's.
            auto [it, fresh] = owner.emplace(KeyOf(m.vertices[m.indices[t * 3 + k]].position), t);
            if (!fresh) parent[find(t)] = find(it->second);
        }
    // Grouping waits until all merges are done, since a root found earlier could still be hung
    // under another.
    std::map<size_t, std::vector<size_t>> groups;
    for (size_t t = 0; t < n; ++t) groups[find(t)].push_back(t);
    std::vector<std::vector<size_t>> out;
    for (auto& [root, tris] : groups) out.push_back(std::move(tris));
    return out;
}

// One library for the whole table: each mesh is built once.
GameArtLibrary& Library() {
    // Built on the first call, which comes when the tests are registered, and kept to the end of
    // the run, so the meshes and names the tests refer to stay valid.
    static GameArtLibrary lib;
    return lib;
}

class EveryMesh : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryMesh, IsAWellFormedFlatShadedTriangleList) {
    const MeshData* m = Library().Mesh(GetParam());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, GetParam());
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    Vec3 lo = m->vertices[0].position, hi = lo;
    for (const Vertex& v : m->vertices) {
        ASSERT_TRUE(Finite(v.position) && Finite(v.normal));
        ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        // Written as a positive range test so that a NaN colour fails as well.
        for (float c : {v.color.r, v.color.g, v.color.b, v.color.a}) ASSERT_TRUE(c >= 0 && c <= 1);
        EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    // Exact equality: the stored bounds must be the very floats found among the vertices, with no
    // padding or rounding.
    EXPECT_EQ(m->boundsMin, lo);
    EXPECT_EQ(m->boundsMax, hi);
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        // Indices are checked before the three vertices are read through them.
        for (int k = 0; k < 3; ++k) ASSERT_LT(m->indices[i + k], m->vertices.size());
        const Vertex& a = m->vertices[m->indices[i]];
        const Vertex& b = m->vertices[m->indices[i + 1]];
        const Vertex& c = m->vertices[m->indices[i + 2]];
        // Flat shading: the three corners carry the normal of the face their winding gives.
        Vec3 face = Cross(b.position - a.position, c.position - a.position).Normalized();
        // A dot product of 0.999 allows about 2.5 degrees of error. A triangle wound the wrong way
        // turns its face normal round and gives about -1.
        for (const Vertex* v : {&a, &b, &c})
            ASSERT_GT(Dot(v->normal, face), 0.999f) << "triangle " << i / 3;
    }
}

TEST_P(EveryMesh, SolidPartsAreClosedAndFaceOutwards) {
    const MeshData* m = Library().Mesh(GetParam());
    ASSERT_NE(m, nullptr);
    // Every straight road piece, widened or narrowed ones, the tapers between them and the bends
    // too, is flat.
    if (kFlat.count(GetParam()) || GetParam().starts_with("road_straight") ||
        GetParam().starts_with("road_mouth") || GetParam().starts_with("road_taper") ||
        GetParam().starts_with("road_bend")) {
        // An open surface has border edges and encloses nothing, so the checks below cannot apply.
        // It must face up instead, within about 25 degrees of vertical.
        for (const Vertex& v : m->vertices) EXPECT_GT(v.normal.y, 0.9f);
        return;
    }
    for (const auto& part : Parts(*m)) {
        // Closed: every edge is walked once each way. Outward: the enclosed volume is positive.
        std::map<std::pair<Key, Key>, int> edges;
        double volume = 0;
        for (size_t t : part) {
            Vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = m->vertices[m->indices[t * 3 + k]].position;
            for (int k = 0; k < 3; ++k) {
                Key a = KeyOf(p[k]), b = KeyOf(p[(k + 1) % 3]);
                // Both directions of an edge share one entry, smaller key first. A neighbour
                // walking P to Q adds 1 and the other walking Q to P takes it away, leaving 0. A
                // hole leaves 1 or -1, and two faces wound the same way leave 2 or -2.
                if (a < b) {
                    ++edges[{a, b}];
                } else {
                    --edges[{b, a}];
                }
            }
            // Signed volume of the tetrahedron from the origin to this triangle: corners at 1 on
            // x, y and z in turn give 1/6. Summed over a closed part, the pieces outside it
            // cancel, wherever the origin lies.
            volume += Dot(p[0], Cross(p[1], p[2])) / 6.0;
        }
        // Closure is asserted first because the volume's sign means something only for a closed
        // part.
        for (const auto& [edge, balance] : edges) ASSERT_EQ(balance, 0) << "open edge in a part";
        EXPECT_GT(volume, 0.0) << "a part of " << m->name << " is inside out";
    }
}

// Begin and end come from two separate MeshNames calls, so both must view the same storage;
// returning a fresh container each time would break the range. Mesh names become test names, which
// GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Assets, EveryMesh,
                         ::testing::ValuesIn(Library().MeshNames().begin(),
                                             Library().MeshNames().end()),
                         [](const auto& info) { return std::string(info.param); });

TEST(PrimitiveMeshes, StandOnTheGroundAtUnitSize) {
    GameArtLibrary lib;
    for (const char* name : {"box", "cylinder", "cone", "ramp"}) {
        const MeshData* m = lib.Mesh(name);
        EXPECT_NEAR(Distance(m->boundsMin, {-0.5f, 0, -0.5f}), 0, 1e-5f) << name;
        EXPECT_NEAR(Distance(m->boundsMax, {0.5f, 1, 0.5f}), 0, 1e-5f) << name;
    }
    // The ramp climbs towards +z: its top edge is at the front.
    for (const Vertex& v : lib.Mesh("ramp")->vertices) {
        // The bounds would be the same for a ramp facing the other way, so the high corners are
        // checked on their own.
        if (v.position.y > 0.5f) {
            EXPECT_GT(v.position.z, 0.0f);
        }
    }
}

}  // namespace
}  // namespace parkade

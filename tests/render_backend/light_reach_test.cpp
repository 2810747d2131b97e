// Which lights are passed to an object, and large meshes cut into parts for it: a light left
// out that reaches an object would leave a dark patch, a lost triangle a hole, and a light passed
// that cannot reach costs every pixel for nothing.
#include "engine/render_backend/light_reach.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "engine/render_backend/mesh_chunks.h"

namespace parkade {
namespace {

TEST(LightsReachingBox, TakesTheLightsWhoseRangeMeetsTheBox) {
    const Vec3 mn{0, 0, 0}, mx{10, 1, 10};
    struct Case {
        const char* what;
        Vec3 position;
        float range, intensity;
        bool reaches;
    };
    const Case cases[] = {
        {"inside the box", {5, 0.5f, 5}, 1, 1, true},
        {"beside a face, in range", {12, 0.5f, 5}, 2.5f, 1, true},
        {"beside a face, out of range", {12, 0.5f, 5}, 1.9f, 1, false},
        // Within range of the box's bounding cube but not of its corner.
        {"off a corner, out of range", {12, 0.5f, 12}, 2.5f, 1, false},
        {"off a corner, in range", {12, 0.5f, 12}, 3, 1, true},
        {"high above", {5, 40, 5}, 30, 1, false},
        {"no range", {5, 0.5f, 5}, 0, 1, false},
        {"switched off", {5, 0.5f, 5}, 5, 0, false},
    };
    for (const Case& c : cases) {
        LocalLightData l;
        l.position = c.position;
        l.range = c.range;
        l.intensity = c.intensity;
        const LocalLightData* lights[] = {&l};
        uint8_t out[8];
        EXPECT_EQ(LightsReachingBox(lights, mn, mx, out), c.reaches ? 1u : 0u) << c.what;
    }
}

TEST(LightsReachingBox, KeepsTheLightsOrderAndStopsWhenFull) {
    std::vector<LocalLightData> all(5);
    for (size_t i = 0; i < all.size(); ++i) all[i].position = {static_cast<float>(i) * 10, 0, 0};
    all[1].position = {500, 0, 0};  // out of reach
    std::vector<const LocalLightData*> lights;
    for (const LocalLightData& l : all) lights.push_back(&l);
    uint8_t out[3];
    ASSERT_EQ(LightsReachingBox(lights, {-1, -1, -1}, {41, 1, 1}, out), 3u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 3);
}

// A grid of quads over `size` metres, two triangles each, as the ground is built.
struct GridMesh {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
};
GridMesh Grid(int cells, float size) {
    GridMesh g;
    const float step = size / static_cast<float>(cells);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            g.positions.push_back({static_cast<float>(i) * step, 0, static_cast<float>(j) * step});
    auto at = [cells](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            g.indices.insert(g.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                               at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    return g;
}

TEST(ChunkMesh, EveryTriangleLandsInOneChunkWithItsWindingAndInsideItsBounds) {
    GridMesh g = Grid(20, 200);
    const std::vector<uint32_t> before = g.indices;
    std::vector<MeshChunk> chunks = ChunkMesh(g.positions, g.indices, 20);
    ASSERT_EQ(chunks.size(), 100u);  // 10 × 10 cells of 20 m, two quads a side
    ASSERT_EQ(g.indices.size(), before.size());

    // Chunks tile the index list in order, and each triangle is one of the originals.
    std::multiset<std::array<uint32_t, 3>> original, chunked;
    for (size_t t = 0; t < before.size(); t += 3)
        original.insert({before[t], before[t + 1], before[t + 2]});
    uint32_t next = 0;
    for (const MeshChunk& c : chunks) {
        EXPECT_EQ(c.firstIndex, next);
        ASSERT_EQ(c.indexCount % 3, 0u);
        next += c.indexCount;
        EXPECT_LE(c.boundsMax.x - c.boundsMin.x, 20.001f);
        EXPECT_LE(c.boundsMax.z - c.boundsMin.z, 20.001f);
        for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; k += 3) {
            chunked.insert({g.indices[k], g.indices[k + 1], g.indices[k + 2]});
            for (int v = 0; v < 3; ++v) {
                const Vec3& p = g.positions[g.indices[k + v]];
                EXPECT_TRUE(p.x >= c.boundsMin.x && p.x <= c.boundsMax.x &&
                            p.z >= c.boundsMin.z && p.z <= c.boundsMax.z);
            }
        }
    }
    EXPECT_EQ(next, g.indices.size());
    EXPECT_EQ(chunked, original);
}

TEST(ChunkMesh, SmallOrEmptyMeshesStayWhole) {
    GridMesh small = Grid(4, 20);
    const std::vector<uint32_t> before = small.indices;
    EXPECT_TRUE(ChunkMesh(small.positions, small.indices, 25).empty());
    EXPECT_EQ(small.indices, before);
    std::vector<uint32_t> none;
    EXPECT_TRUE(ChunkMesh({}, none, 25).empty());
    EXPECT_TRUE(ChunkMesh(small.positions, small.indices, 0).empty());
}

}  // namespace
}  // namespace parkade

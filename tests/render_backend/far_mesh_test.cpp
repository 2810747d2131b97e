#include "engine/render_backend/far_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/mesh_builder.h"
#include "engine/render_backend/vertex_weld.h"

namespace parkade {
namespace {

// A traffic cone's kind of mesh: bands of a fine lathe over a flat base, in two colours.
MeshData BandedCone() {
    MeshBuilder b("banded");
    b.SetColor({0.2f, 0.2f, 0.2f, 1});
    b.Box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f});
    const float cuts[] = {0.04f, 0.3f, 0.42f, 0.54f, 0.75f};
    for (int i = 0; i + 1 < 5; ++i) {
        b.SetColor(i % 2 ? Color::White() : Color{1, 0.4f, 0, 1});
        float r0 = 0.17f - 0.19f * cuts[i], r1 = 0.17f - 0.19f * cuts[i + 1];
        const Vec2 band[] = {{r0, cuts[i]}, {r1, cuts[i + 1]}};
        b.Lathe(band, 24);
    }
    return std::move(b).Build();
}

TEST(FarMeshTest, FewerTrianglesInsideTheBoxEachFacingTheWayItDid) {
    const MeshData mesh = BandedCone();
    const FarMesh far = BuildFarMesh(mesh.vertices, mesh.indices, 5);
    ASSERT_FALSE(far.indices.empty());
    EXPECT_LE(far.indices.size() * 5, mesh.indices.size() * 4);
    EXPECT_EQ(far.indices.size(), far.vertices.size());
    int orange = 0, white = 0;
    for (size_t t = 0; t < far.indices.size(); t += 3) {
        const Vertex& a = far.vertices[far.indices[t]];
        const Vertex& b = far.vertices[far.indices[t + 1]];
        const Vertex& c = far.vertices[far.indices[t + 2]];
        for (const Vertex* v : {&a, &b, &c})
            for (int k = 0; k < 3; ++k) {
                float p = (&v->position.x)[k];
                EXPECT_GE(p, (&mesh.boundsMin.x)[k] - 1e-5f);
                EXPECT_LE(p, (&mesh.boundsMax.x)[k] + 1e-5f);
            }
        // The kept corners' own normals: the merged face still turns the same way, so back-face
        // culling keeps it.
        EXPECT_GT(Dot(Cross(b.position - a.position, c.position - a.position),
                      a.normal + b.normal + c.normal),
                  0);
        orange += a.color == Color{1, 0.4f, 0, 1};
        white += a.color == Color::White();
    }
    EXPECT_GT(orange, 0) << "the bands keep their colours";
    EXPECT_GT(white, 0);
}

TEST(FarMeshTest, NoStandInWhereNothingIsSaved) {
    MeshBuilder box("box");
    box.Box({0, 0, 0}, {1, 2, 1});
    const MeshData cube = std::move(box).Build();
    EXPECT_TRUE(BuildFarMesh(cube.vertices, cube.indices, 5).indices.empty()) << "a box";

    const MeshData cone = BandedCone();
    EXPECT_TRUE(BuildFarMesh(cone.vertices, cone.indices, 0).indices.empty()) << "no cells";
    EXPECT_TRUE(BuildFarMesh({}, {}, 5).indices.empty()) << "no mesh";
    // Every corner at one point: nothing is left to draw, so the mesh stands for itself.
    std::vector<Vertex> point(12, Vertex{{1, 1, 1}, {0, 1, 0}, {}, {}});
    std::vector<uint32_t> indices(12);
    for (uint32_t i = 0; i < 12; ++i) indices[i] = i;
    EXPECT_TRUE(BuildFarMesh(point, indices, 5).indices.empty());
}

TEST(VertexWeldTest, EqualCornersAreIndexedOnceAndEveryTriangleKeepsItsCorners) {
    MeshBuilder b("two quads");
    b.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    b.SetColor({1, 0, 0, 1});
    b.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});  // the same corners in another colour
    const MeshData mesh = std::move(b).Build();
    std::vector<uint32_t> indices = mesh.indices;
    const std::vector<Vertex> welded = WeldVertices(mesh.vertices, indices);
    EXPECT_EQ(welded.size(), 8u);
    ASSERT_EQ(indices.size(), mesh.indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(welded[indices[i]].position, mesh.vertices[mesh.indices[i]].position);
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(welded[indices[i]].color, mesh.vertices[mesh.indices[i]].color);

    // Equal as numbers but not in every bit: kept apart, as a shader could tell them apart.
    std::vector<Vertex> signs = {Vertex{{0, 0, 0}, {0, 1, 0}, {}, {}},
                                 Vertex{{-0.0f, 0, 0}, {0, 1, 0}, {}, {}}};
    std::vector<uint32_t> twice = {0, 1, 0};
    EXPECT_EQ(WeldVertices(signs, twice).size(), 2u);
    EXPECT_EQ(twice, (std::vector<uint32_t>{0, 1, 0}));
}

}  // namespace
}  // namespace parkade

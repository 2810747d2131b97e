// Where a road turns, the joint continues the two straight pieces it joins: every corner of its
// mesh lies across one of them and has the texture coordinates that piece has there, so edges,
// kerbs and markings run on into the mitre. Where a side road ends against a road's side, a
// mouth covers that road's kerb and edge line exactly across the side road's end.
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/graphics_components.h"
#include "game/art/primitive_meshes.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using RoadBendsTest = GamePlayTest;

// How far apart two texture coordinates along a road are, the texture repeating every 1.
float AlongApart(float a, float b) {
    const float d = std::fabs(a - b);
    return std::fabs(d - std::round(d));
}

TEST_F(RoadBendsTest, EveryJointCarriesOnTheTextureOfTheRoadsOnEitherSide) {
    Open(5, 1);
    const SceneObject& roads = Get("Levels/Level 5/Roads");
    int bends = 0;
    for (size_t i = 1; i + 1 < roads.childCount(); ++i) {
        const SceneObject& bend = *roads.child(i);
        const MeshRenderer* drawn = bend.GetComponent<MeshRenderer>();
        ASSERT_NE(drawn, nullptr);
        if (!drawn->mesh.name.starts_with("road_bend_")) continue;
        SCOPED_TRACE(bend.name());
        ++bends;
        const MeshData* mesh = host->assets().Mesh(drawn->mesh.name);
        ASSERT_NE(mesh, nullptr);
        // The straight pieces before and after it: 8 m wide, 40 m of mesh along z.
        const SceneObject* joined[] = {roads.child(i - 1), roads.child(i + 1)};
        int onEach[2] = {0, 0};
        for (const Vertex& v : mesh->vertices) {
            const Vec3 world = bend.TransformPoint(v.position);
            bool continues = false;
            for (int k = 0; k < 2; ++k) {
                const Vec3 local = joined[k]->InverseTransformPoint(world);
                // Across the piece, and along it or just past its end, into the bend's gap.
                if (std::fabs(local.x) > 4.001f || std::fabs(local.z) > 24) continue;
                const float u = (local.x + 4) / 8, along = (local.z + 20) / 8;
                if (std::fabs(u - v.uv.x) < 1e-3f && AlongApart(along, v.uv.y) < 1e-3f) {
                    continues = true;
                    ++onEach[k];
                }
            }
            EXPECT_TRUE(continues) << "corner at " << world.x << ", " << world.z;
        }
        EXPECT_GE(onEach[0], 4);
        EXPECT_GE(onEach[1], 4);
    }
    EXPECT_EQ(bends, 4);
}

TEST_F(RoadBendsTest, EveryMouthLiesOnARoadsEdgeAcrossTheEndOfASideRoad) {
    Open(1, 1);
    int mouths = 0;
    for (int level = 1; level <= 20; ++level) {
        const SceneObject* roads = Find("Levels/Level " + std::to_string(level) + "/Roads");
        if (!roads) continue;
        std::vector<const SceneObject*> pieces;
        for (size_t i = 0; i < roads->childCount(); ++i)
            if (const MeshRenderer* r = roads->child(i)->GetComponent<MeshRenderer>();
                r && r->mesh.name == "road_straight")
                pieces.push_back(roads->child(i));
        for (size_t i = 0; i < roads->childCount(); ++i) {
            const SceneObject& mouth = *roads->child(i);
            const MeshRenderer* r = mouth.GetComponent<MeshRenderer>();
            if (!r || r->mesh.name != "road_mouth") continue;
            SCOPED_TRACE("level " + std::to_string(level) + " " + mouth.name());
            ++mouths;
            const Vec3 centre = mouth.position(), along = mouth.forward();
            // The road whose edge it covers: its inner half-depth from the piece's side, along it.
            const SceneObject* road = nullptr;
            for (const SceneObject* p : pieces) {
                const Vec3 local = p->InverseTransformPoint(centre);
                if (std::fabs(std::fabs(local.x) - (4 - kRoadMouthDepth * 0.5f)) < 0.01f &&
                    std::fabs(local.z) <= 20 && std::fabs(Dot(p->forward(), along)) > 0.999f)
                    road = p;
            }
            ASSERT_NE(road, nullptr);
            // Out past the road's side, the side road: at right angles, its end across the mouth.
            const Vec3 out =
                road->InverseTransformPoint(centre).x > 0 ? road->right() : road->right() * -1.0f;
            const Vec3 beyond = centre + out * (kRoadMouthDepth * 0.5f + 1);
            bool sideRoad = false;
            for (const SceneObject* p : pieces) {
                if (p == road) continue;
                const Vec3 local = p->InverseTransformPoint(beyond);
                sideRoad |= std::fabs(local.x) < 0.01f && std::fabs(local.z) <= 20 &&
                            std::fabs(Dot(p->right(), along)) > 0.999f;
            }
            EXPECT_TRUE(sideRoad);
        }
    }
    EXPECT_EQ(mouths, 10);
}

}  // namespace
}  // namespace parkade

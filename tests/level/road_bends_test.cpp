// Where a road turns, the joint continues the two straight pieces it joins: every corner of its
// mesh lies across one of them and has the texture coordinates that piece has there, so edges,
// kerbs and markings run on into the mitre; so do the L corners. Where a side road ends against
// a road's side, a mouth covers that road's kerb and edge line exactly across the side road's
// end. A yard is one paved area inside one kerb.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/graphics_components.h"
#include "game/art/primitive_meshes.h"
#include "game/art/road_joins.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using RoadBendsTest = GamePlayTest;

// How far apart two texture coordinates along a road are, the texture repeating every 1.
float AlongApart(float a, float b) {
    const float d = std::fabs(a - b);
    return std::fabs(d - std::round(d));
}

// The straight pieces of every level's roads, 8 m wide and 40 m of mesh along z.
std::vector<const SceneObject*> StraightPieces(const SceneObject& roads) {
    std::vector<const SceneObject*> pieces;
    for (size_t i = 0; i < roads.childCount(); ++i)
        if (const MeshRenderer* r = roads.child(i)->GetComponent<MeshRenderer>();
            r && (r->mesh.name.starts_with("road_straight") || r->mesh.name == "road_stub"))
            pieces.push_back(roads.child(i));
    return pieces;
}

// How many times the road texture repeats along a straight piece's 40 m of mesh: pieces drawn
// shorter or longer keep about 8 m a repeat.
float Repeats(const SceneObject& piece) {
    const std::string& mesh = piece.GetComponent<MeshRenderer>()->mesh.name;
    if (mesh == "road_stub") return 0.5f;
    if (mesh.starts_with("road_straight_n")) return std::stof(mesh.substr(15));
    return 5;
}

// Every object under `level` drawing a mesh whose name starts with `prefix`: ramps and decks are
// kept with their structures, not only among the roads.
std::vector<const SceneObject*> DrawingMeshes(const SceneObject& level, std::string_view prefix) {
    std::vector<const SceneObject*> found;
    auto collect = [&](auto& self, const SceneObject& o) -> void {
        if (const MeshRenderer* r = o.GetComponent<MeshRenderer>();
            r && r->mesh.name.starts_with(prefix))
            found.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    collect(collect, level);
    return found;
}

// The road texture's u at `x` across a straight piece's mesh (pieces drawn wider or narrower
// keep their kerbs at their width, so u is not always in proportion to x).
float UAt(const MeshData& mesh, float x) {
    std::vector<Vec2> across;  // (x, u) along the piece's near end
    for (const Vertex& v : mesh.vertices)
        if (std::fabs(v.position.z - mesh.boundsMin.z) < 1e-4f)
            across.push_back({v.position.x, v.uv.x});
    std::sort(across.begin(), across.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    for (size_t i = 0; i + 1 < across.size(); ++i)
        if (x <= across[i + 1].x + 1e-4f && across[i + 1].x > across[i].x)
            return across[i].y + (across[i + 1].y - across[i].y) * (x - across[i].x) /
                                     (across[i + 1].x - across[i].x);
    return across.back().y;
}

TEST_F(RoadBendsTest, EveryJointCarriesOnTheTextureOfTheRoadsOnEitherSide) {
    Open(1, 1);
    int bends = 0;
    // Level 5's roads and level 14's narrower causeway.
    for (int level : {5, 14}) {
        const SceneObject& all = Get("Levels/Level " + std::to_string(level));
        const std::vector<const SceneObject*> pieces = DrawingMeshes(all, "road_straight");
        for (const SceneObject* joint : DrawingMeshes(all, "road_bend_")) {
            const SceneObject& bend = *joint;
            const MeshRenderer* drawn = bend.GetComponent<MeshRenderer>();
            SCOPED_TRACE("level " + std::to_string(level) + " " + bend.name());
            ++bends;
            const MeshData* mesh = host->assets().Mesh(drawn->mesh.name);
            ASSERT_NE(mesh, nullptr);
            std::vector<int> onEach(pieces.size(), 0);
            std::vector<const MeshData*> pieceMeshes;
            for (const SceneObject* p : pieces)
                pieceMeshes.push_back(
                    host->assets().Mesh(p->GetComponent<MeshRenderer>()->mesh.name));
            for (const Vertex& v : mesh->vertices) {
                const Vec3 world = bend.TransformPoint(v.position);
                bool continues = false;
                for (size_t k = 0; k < pieces.size(); ++k) {
                    const Vec3 local = pieces[k]->InverseTransformPoint(world);
                    // Across the piece, and along it or up to 4 m past its end, into the gap.
                    const float metresPerUnit = Distance(pieces[k]->TransformPoint({0, 0, 0}),
                                                         pieces[k]->TransformPoint({0, 0, 1}));
                    if (std::fabs(local.x) > 4.001f ||
                        (std::fabs(local.z) - 20) * metresPerUnit > 4)
                        continue;
                    const float along = (local.z + 20) / 40 * Repeats(*pieces[k]);
                    if (std::fabs(UAt(*pieceMeshes[k], local.x) - v.uv.x) < 1e-3f &&
                        AlongApart(along, v.uv.y) < 1e-3f) {
                        continues = true;
                        ++onEach[k];
                    }
                }
                EXPECT_TRUE(continues) << "corner at " << world.x << ", " << world.z;
            }
            // The piece before it and the one after it.
            EXPECT_EQ(std::count_if(onEach.begin(), onEach.end(), [](int n) { return n >= 4; }), 2);
        }
    }
    EXPECT_EQ(bends, 8);
}

TEST_F(RoadBendsTest, EveryMouthLiesOnARoadsEdgeAcrossTheEndOfASideRoadOnItsKerbSide) {
    Open(1, 1);
    int mouths = 0;
    for (int level = 1; level <= 20; ++level) {
        const SceneObject* roads = Find("Levels/Level " + std::to_string(level) + "/Roads");
        if (!roads) continue;
        const std::vector<const SceneObject*> pieces = StraightPieces(*roads);
        for (size_t i = 0; i < roads->childCount(); ++i) {
            const SceneObject& mouth = *roads->child(i);
            const MeshRenderer* r = mouth.GetComponent<MeshRenderer>();
            if (!r || !r->mesh.name.starts_with("road_mouth")) continue;
            SCOPED_TRACE("level " + std::to_string(level) + " " + mouth.name());
            ++mouths;
            const Vec3 centre = mouth.position(), along = mouth.forward();
            const MeshData* drawn = host->assets().Mesh(r->mesh.name);
            ASSERT_NE(drawn, nullptr);
            // Half its depth: the road's edge lies at -half, the side road beyond it.
            const float half = drawn->boundsMax.x;
            const Vec3 edge = mouth.TransformPoint({-half, 0, 0});
            // The road whose edge it covers: its edge on the piece's side, along it.
            const SceneObject* road = nullptr;
            for (const SceneObject* p : pieces) {
                const Vec3 local = p->InverseTransformPoint(edge);
                if (std::fabs(std::fabs(local.x) - 4) < 0.01f && std::fabs(local.z) <= 20 &&
                    std::fabs(Dot(p->forward(), along)) > 0.999f &&
                    std::fabs(p->InverseTransformPoint(centre).x) < 4)
                    road = p;
            }
            // Or a yard's kerb, where a road arrives at the ends of the yard's pieces.
            if (!road)
                if (const SceneObject* yard = roads->FindChild("Yard Edge")) {
                    const Vec3 local = yard->InverseTransformPoint(centre);
                    const MeshData* kerb =
                        host->assets().Mesh(yard->GetComponent<MeshRenderer>()->mesh.name);
                    ASSERT_NE(kerb, nullptr);
                    const float inside = kerb->boundsMax.z - kRoadMouthDepth * 0.5f;
                    if (std::fabs(std::fabs(local.z) - inside) < 0.01f) road = yard;
                }
            ASSERT_NE(road, nullptr);
            // Out past the road's side, on the mouth's -x where its kerbs curve: a side road at
            // right angles, 3 m either way along the mouth, that reaches the road: its end at the
            // road's side, or further in beneath the mouth or the road.
            for (float o : {-3.0f, 3.0f}) {
                const Vec3 beyond = centre + along * o - mouth.right() * (half + 1);
                bool sideRoad = false;
                for (const SceneObject* p : pieces) {
                    if (p == road) continue;
                    const Vec3 local = p->InverseTransformPoint(beyond);
                    if (std::fabs(local.x) >= 4 || std::fabs(local.z) > 20 ||
                        std::fabs(Dot(p->right(), along)) < 0.999f)
                        continue;
                    const Vec3 end = p->TransformPoint({0, 0, local.z < 0 ? -20.0f : 20.0f});
                    const float across = mouth.InverseTransformPoint(end).x;
                    sideRoad |= across > -half - 0.01f;
                }
                EXPECT_TRUE(sideRoad) << "at " << o;
            }
            // Along its edge on the side road, the mouth has the side road's u (either way
            // across: the texture is the same mirrored), so its lanes and tracks run on. The
            // strip across the mouth takes v between two dashes; the kerbs curving round start
            // at v = 0 and span a quarter of a 2 m circle, and are drawn over it.
            int carried = 0;
            for (const Vertex& v : drawn->vertices) {
                if (std::fabs(v.position.x + half) > 1e-4f || v.uv.y < 0.5f) continue;
                const Vec3 world = mouth.TransformPoint(v.position);
                for (const SceneObject* p : pieces) {
                    const Vec3 local = p->InverseTransformPoint(world);
                    if (p == road || std::fabs(local.x) > 4.001f || std::fabs(local.z) > 20.01f ||
                        std::fabs(Dot(p->right(), along)) < 0.999f ||
                        mouth.InverseTransformPoint(p->position()).x > -half)
                        continue;
                    const float u = UAt(*host->assets().Mesh(
                                            p->GetComponent<MeshRenderer>()->mesh.name),
                                        local.x);
                    EXPECT_LT(std::min(std::fabs(u - v.uv.x), std::fabs(1 - u - v.uv.x)), 2e-3f)
                        << "at " << world.x << ", " << world.z;
                    ++carried;
                }
            }
            EXPECT_GE(carried, 2);
        }
    }
    EXPECT_EQ(mouths, 11);
}

// Where a road turns a corner, the turn's mesh meets each of the two roads it joins along a
// cross-section with that road's texture coordinates there (either way across, and along it
// either way: the texture is the same mirrored), so edge lines and dashes run on round it; a
// turn from a narrower ramp meets the ramp's own kerbs and lines.
TEST_F(RoadBendsTest, EveryTurnCarriesOnTheTextureOfBothRoadsItJoins) {
    Open(1, 1);
    int turns = 0;
    for (int level : {7, 11, 12, 13, 17, 18, 19}) {
        const SceneObject& roads = Get("Levels/Level " + std::to_string(level) + "/Roads");
        const SceneObject& all = Get("Levels/Level " + std::to_string(level));
        std::vector<const SceneObject*> pieces = DrawingMeshes(all, "road_straight");
        for (const SceneObject* stub : DrawingMeshes(all, "road_stub")) pieces.push_back(stub);
        std::vector<const MeshData*> pieceMeshes;
        for (const SceneObject* p : pieces)
            pieceMeshes.push_back(host->assets().Mesh(p->GetComponent<MeshRenderer>()->mesh.name));
        for (size_t i = 0; i < roads.childCount(); ++i) {
            const SceneObject& turn = *roads.child(i);
            const MeshRenderer* r = turn.GetComponent<MeshRenderer>();
            if (!r || !r->mesh.name.starts_with("road_turn")) continue;
            SCOPED_TRACE("level " + std::to_string(level) + " " + turn.name());
            ++turns;
            const MeshData* mesh = host->assets().Mesh(r->mesh.name);
            ASSERT_NE(mesh, nullptr);
            std::vector<int> matching(pieces.size(), 0);
            for (const Vertex& v : mesh->vertices) {
                const Vec3 world = turn.TransformPoint(v.position);
                for (size_t k = 0; k < pieces.size(); ++k) {
                    const Vec3 local = pieces[k]->InverseTransformPoint(world);
                    if (std::fabs(local.x) > 4.001f || std::fabs(local.z) > 20.001f) continue;
                    const float u = UAt(*pieceMeshes[k], local.x);
                    const float along = (local.z + 20) / 40 * Repeats(*pieces[k]);
                    const bool across =
                        std::fabs(u - v.uv.x) < 1e-3f || std::fabs(1 - u - v.uv.x) < 1e-3f;
                    // Within a centimetre along (a ramp's foot lies a few millimetres past
                    // where its slope meets the ground).
                    const float metresPerRepeat =
                        Distance(pieces[k]->TransformPoint({0, 0, -20}),
                                 pieces[k]->TransformPoint({0, 0, 20})) /
                        Repeats(*pieces[k]);
                    const float apart =
                        std::min(AlongApart(along, v.uv.y), AlongApart(-along, v.uv.y));
                    if (across && apart * metresPerRepeat < 0.012f) ++matching[k];
                }
            }
            // A cross-section of the profile is a dozen vertices or more; two pieces have one,
            // or one has and the other end lies beneath the foot of a ramp landing on the turn.
            int joined = 0;
            for (int n : matching) joined += n >= 12;
            int beneath = 0;
            for (const SceneObject* ramp :
                 DrawingMeshes(Get("Levels/Level " + std::to_string(level)), "road_straight")) {
                if (std::fabs(ramp->forward().y) < 0.01f) continue;
                int under = 0;
                for (const Vertex& v : mesh->vertices) {
                    const Vec3 local = ramp->InverseTransformPoint(turn.TransformPoint(v.position));
                    under += std::fabs(local.x) <= 4 && std::fabs(local.z) <= 20 && local.y < 0;
                }
                beneath += under >= 12;
            }
            EXPECT_EQ(joined + beneath, 2);
        }
    }
    EXPECT_EQ(turns, 11);
}

// A road piece drawn wider or narrower than 8 m keeps its kerbs, edge lines and centre line at
// their width: across each of those bands of the texture the piece's mesh spans the metres it
// spans on an 8 m road, whatever the piece's scale; only the lanes take it up.
TEST_F(RoadBendsTest, WidenedAndNarrowedPiecesKeepTheirKerbsAndLinesAtTheirWidth) {
    constexpr float kEdgeBand = 40.0f / 256, kCentre0 = 120.0f / 256, kCentre1 = 136.0f / 256;
    Open(1, 1);
    int scaled = 0;
    for (int level = 1; level <= 20; ++level) {
        for (const SceneObject* piece :
             DrawingMeshes(Get("Levels/Level " + std::to_string(level)), "road_straight")) {
            const float width =
                Distance(piece->TransformPoint({-4, 0, 0}), piece->TransformPoint({4, 0, 0}));
            if (std::fabs(width - 8) < 1e-3f) continue;
            SCOPED_TRACE("level " + std::to_string(level) + " " + piece->name());
            ++scaled;
            const MeshData* mesh =
                host->assets().Mesh(piece->GetComponent<MeshRenderer>()->mesh.name);
            ASSERT_NE(mesh, nullptr);
            // The cross-section at the piece's near end, left to right.
            std::vector<Vertex> across;
            for (const Vertex& v : mesh->vertices)
                if (std::fabs(v.position.z + 20) < 1e-4f &&
                    std::none_of(across.begin(), across.end(), [&](const Vertex& w) {
                        return std::fabs(w.position.x - v.position.x) < 1e-5f;
                    }))
                    across.push_back(v);
            std::sort(across.begin(), across.end(),
                      [](const Vertex& a, const Vertex& b) { return a.position.x < b.position.x; });
            ASSERT_GE(across.size(), 2u);
            EXPECT_NEAR(across.front().position.x, -4, 1e-4f);
            EXPECT_NEAR(across.back().position.x, 4, 1e-4f);
            int bands = 0;
            for (size_t k = 0; k + 1 < across.size(); ++k) {
                const float u0 = across[k].uv.x, u1 = across[k + 1].uv.x;
                const bool band = u1 <= kEdgeBand + 1e-4f || u0 >= 1 - kEdgeBand - 1e-4f ||
                                  (u0 >= kCentre0 - 1e-4f && u1 <= kCentre1 + 1e-4f);
                if (!band) continue;
                ++bands;
                EXPECT_NEAR(Distance(piece->TransformPoint(across[k].position),
                                     piece->TransformPoint(across[k + 1].position)),
                            (u1 - u0) * 8, 0.01f)
                    << "the band from u " << u0 << " to " << u1;
            }
            EXPECT_EQ(bands, 3);
        }
    }
    EXPECT_GE(scaled, 25);
}

// Where a road narrows into a ramp or widens onto a deck, the taper's ends are the two pieces'
// cross-sections: each end's kerbs lie on the sides of a straight piece running its way, at its
// height, the wide end on one piece and the narrow end on another.
TEST_F(RoadBendsTest, EveryTaperEndsOnTheSidesOfThePiecesItJoins) {
    Open(1, 1);
    int tapers = 0;
    for (int level = 1; level <= 20; ++level) {
        const SceneObject& all = Get("Levels/Level " + std::to_string(level));
        const std::vector<const SceneObject*> pieces = DrawingMeshes(all, "road_straight");
        for (const SceneObject* taper : DrawingMeshes(all, "road_taper")) {
            SCOPED_TRACE("level " + std::to_string(level) + " " + taper->name());
            ++tapers;
            const MeshData* mesh =
                host->assets().Mesh(taper->GetComponent<MeshRenderer>()->mesh.name);
            ASSERT_NE(mesh, nullptr);
            std::vector<const SceneObject*> joined;
            for (float endZ : {mesh->boundsMin.z, mesh->boundsMax.z}) {
                // The end's two kerbs: its outermost points with the texture's sides.
                std::vector<Vec3> kerbs;
                for (const Vertex& v : mesh->vertices)
                    if (std::fabs(v.position.z - endZ) < 1e-4f && (v.uv.x == 0 || v.uv.x == 1))
                        kerbs.push_back(taper->TransformPoint(v.position));
                ASSERT_GE(kerbs.size(), 2u);
                const SceneObject* on = nullptr;
                for (const SceneObject* p : pieces) {
                    // Ramps climb: their heading seen from above.
                    const Vec3 heading = Vec3{p->forward().x, 0, p->forward().z}.Normalized();
                    if (std::fabs(Dot(heading, taper->forward())) < 0.999f) continue;
                    bool onSides = true;
                    for (const Vec3& k : kerbs) {
                        const Vec3 local = p->InverseTransformPoint(k);
                        onSides &= std::fabs(std::fabs(local.x) - 4) < 0.01f &&
                                   std::fabs(local.z) <= 20.01f && std::fabs(local.y) < 0.05f;
                    }
                    if (onSides) on = p;
                }
                ASSERT_NE(on, nullptr) << "no piece under the end at z " << endZ;
                joined.push_back(on);
            }
            EXPECT_NE(joined[0], joined[1]);
        }
    }
    EXPECT_EQ(tapers, 14);
}

// A car park's yard is one paved area: its pieces draw the markless paving, and one kerb runs
// round the outside of them all.
TEST_F(RoadBendsTest, EveryYardIsOnePavedAreaWithAKerbRoundIt) {
    Open(1, 1);
    for (int level : {3, 4, 6, 10}) {
        SCOPED_TRACE(level);
        const SceneObject& roads = Get("Levels/Level " + std::to_string(level) + "/Roads");
        Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
        for (size_t i = 0; i < roads.childCount(); ++i) {
            const SceneObject& piece = *roads.child(i);
            if (!piece.name().starts_with("Yard ") && !piece.name().starts_with("Lot ")) continue;
            if (piece.name() == "Yard Edge") continue;
            EXPECT_EQ(piece.GetComponent<MeshRenderer>()->material.name, "Paving") << piece.name();
            for (float x : {-4.0f, 4.0f})
                for (float z : {-20.0f, 20.0f}) {
                    const Vec3 c = piece.TransformPoint({x, 0, z});
                    lo = {std::min(lo.x, c.x), 0, std::min(lo.z, c.z)};
                    hi = {std::max(hi.x, c.x), 0, std::max(hi.z, c.z)};
                }
        }
        const SceneObject& edge = Get("Levels/Level " + std::to_string(level) + "/Roads/Yard Edge");
        const MeshData* mesh = host->assets().Mesh(edge.GetComponent<MeshRenderer>()->mesh.name);
        ASSERT_NE(mesh, nullptr);
        const Vec3 a = edge.TransformPoint(mesh->boundsMin),
                   b = edge.TransformPoint(mesh->boundsMax);
        EXPECT_NEAR(std::min(a.x, b.x), lo.x, 1e-3f);
        EXPECT_NEAR(std::max(a.x, b.x), hi.x, 1e-3f);
        EXPECT_NEAR(std::min(a.z, b.z), lo.z, 1e-3f);
        EXPECT_NEAR(std::max(a.z, b.z), hi.z, 1e-3f);
    }
}

}  // namespace
}  // namespace parkade

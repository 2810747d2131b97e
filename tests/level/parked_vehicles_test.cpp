// The player's vehicle never looks like the cars and lorries parked in a level: no parked body
// has a player vehicle's shape, and no parked paint is near a player vehicle's colour.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/graphics_components.h"
#include "engine/graphics/scene_graphics.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using ParkedVehiclesTest = GamePlayTest;

// The mean colour of a texture's painted area (past its white corner patch), 0..255 each.
Vec3 MeanPaint(const ImageData& img) {
    Vec3 sum{};
    int n = 0;
    for (int y = img.height / 4; y < img.height; ++y)
        for (int x = img.width / 4; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            sum = sum + Vec3{float(p[0]), float(p[1]), float(p[2])};
            ++n;
        }
    return sum * (1.0f / static_cast<float>(n));
}

TEST_F(ParkedVehiclesTest, NoParkedVehicleSharesAPlayerVehiclesShapeOrColour) {
    Open(1, 1);
    std::set<std::string> playerBodies;
    for (const MeshRenderer* r :
         rt().activeScene()->FindRoot("Vehicles")->GetComponentsInChildren<MeshRenderer>(true))
        if (r->object().name() == "Body") playerBodies.insert(r->mesh.name);
    ASSERT_EQ(playerBodies.size(), 6u);
    std::vector<Vec3> playerPaints;
    for (int i = 1; i <= 6; ++i)
        playerPaints.push_back(MeanPaint(*host->assets().Texture("paint_" + std::to_string(i))));

    const MaterialLibrary& materials = rt().System<SceneGraphics>()->materials();
    int parked = 0;
    for (const MeshRenderer* r :
         rt().activeScene()->FindRoot("Levels")->GetComponentsInChildren<MeshRenderer>(true)) {
        const SceneObject& o = r->object();
        SCOPED_TRACE(o.parent() ? std::string(o.parent()->name()) + "/" + o.name() : o.name());
        EXPECT_EQ(playerBodies.count(r->mesh.name), 0u) << r->mesh.name;
        if (o.name() != "Body" || !o.parent() || o.parent()->tag() != "Hurdle") continue;
        ++parked;
        const int m = materials.Find(r->material.name);
        ASSERT_GE(m, 0) << r->material.name;
        const ImageData* texture = host->assets().Texture(materials.Get(m).mainTexture);
        ASSERT_NE(texture, nullptr) << r->material.name;
        const Vec3 paint = MeanPaint(*texture);
        for (size_t i = 0; i < playerPaints.size(); ++i)
            EXPECT_GT(Distance(paint, playerPaints[i]), 80)
                << r->material.name << " vs vehicle " << i + 1;
    }
    EXPECT_GE(parked, 90);
}

}  // namespace
}  // namespace parkade

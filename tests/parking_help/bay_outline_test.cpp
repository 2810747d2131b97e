// The bay's lines in the real "Game Play": white until all four wheels of the car in play stand
// inside them, green while they do, white again once a wheel is out.
#include <algorithm>
#include <array>

#include "engine/graphics/graphics_components.h"
#include "engine/physics/raycast_vehicle.h"
#include "game/level/bay_outline.h"
#include "game/level/parking.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct BayOutlineTest : GamePlayTest {
    static constexpr const char* kLines = "Levels/Level 1/Bay/Parking Bay/Bay Lines";
    static constexpr float kBayZ = 30;  // level 1's bay, along the road

    std::string Material() { return Get(kLines).GetComponent<MeshRenderer>()->material.name; }

    std::array<Vec3, 4> Wheels() const {
        const CarController& car = *manager->carControllerV3;
        std::array<Vec3, 4> at{};
        for (int i = 0; i < 4; ++i)
            at[static_cast<size_t>(i)] =
                car.object().TransformPoint(car.vehicle()->wheel(i).center);
        return at;
    }

    void Place(Vec3 at, float yaw) {
        SceneObject& car = *manager->vehicle;
        car.SetPosition(at);
        car.SetRotation(Quat::AngleAxis(yaw, Vec3::Up()));
        Frames(3);
    }
};

TEST_F(BayOutlineTest, TurnsGreenOnlyWhileAllFourWheelsAreInside) {
    Open(1, 1);
    const float halfLength = Get(kLines).GetComponent<BayOutline>()->size.y * 0.5f;
    Frames(2);
    EXPECT_EQ(Material(), "BayOutline") << "at the start, far from the bay";

    // Turned a little at the far end of the bay, the car's leading wheel alone is over the line.
    Place({0, 0.55f, kBayZ}, 20);
    std::array<Vec3, 4> w = Wheels();
    std::sort(w.begin(), w.end(), [](Vec3 a, Vec3 b) { return a.z > b.z; });
    const float shift = kBayZ + halfLength - (w[0].z + w[1].z) * 0.5f;
    ASSERT_GT(w[0].z - w[1].z, 0.3f) << "the leading wheel must stand clear of the next one";

    const struct {
        const char* what;
        Vec3 at;
        float yaw;
        int wheelsIn;
    } cases[] = {
        {"all four wheels in the middle of the bay", {0, 0.55f, kBayZ}, 0, 4},
        {"three wheels in, the leading one over the end line", {0, 0.55f, kBayZ + shift}, 20, 3},
        {"back in", {0, 0.55f, kBayZ - 2}, 0, 4},
        {"beside the bay, no wheel in", {6, 0.55f, kBayZ}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.at, c.yaw);
        int inside = 0;  // the set-up itself, against the rectangle the lines enclose
        for (Vec3 p : Wheels())
            if (std::fabs(p.x) <= 1.85f && std::fabs(p.z - kBayZ) <= halfLength) ++inside;
        ASSERT_EQ(inside, c.wheelsIn);
        EXPECT_EQ(Material(), c.wheelsIn == 4 ? "BayOutlineInside" : "BayOutline");
    }
}

TEST_F(BayOutlineTest, EveryBayOfEveryLevelHasLinesThatTurnGreen) {
    Open(1, 1);
    for (const Ref<SceneObject>& level : manager->Levels) {
        SCOPED_TRACE(level->name());
        for (const Parking* bay : level->GetComponentsInChildren<Parking>(true)) {
            const SceneObject* root = bay->object().parent();
            ASSERT_NE(root, nullptr);
            const auto outlines = root->GetComponentsInChildren<BayOutline>(true);
            ASSERT_EQ(outlines.size(), 1u);
            EXPECT_NE(outlines[0]->GetComponent<MeshRenderer>(), nullptr);
            EXPECT_GT(outlines[0]->size.x, 0);
            EXPECT_GT(outlines[0]->size.y, 0);
        }
    }
}

}  // namespace
}  // namespace parkade

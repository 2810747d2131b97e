// The shipped levels driven as a player would, with the real vehicle physics: along a few
// points to the bay, braking into it, holding still. It proves that each level can be won in
// its time without losing health, with the smallest and the largest vehicle.
#include <cmath>
#include <numbers>

#include "game/level/game_level.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct DriveTest : GamePlayTest {
    // Steers for each point in turn at walking-to-town pace; brakes to a stop at the last.
    // Returns the seconds it took to complete the level, or a negative number.
    double DriveRoute(std::initializer_list<Vec2> route) {
        CarController& car = *manager->vehicle->GetComponent<CarController>();
        std::vector<Vec2> points(route);
        size_t next = 0;
        const double start = rt().time().time;
        while (!manager->LevelComplete && !manager->GameOver && rt().time().time - start < 80) {
            const SceneObject& v = *manager->vehicle;
            const Vec3 p = v.position();
            const Vec2 target = points[next];
            const float dx = target.x - p.x, dz = target.y - p.z;
            const float distance = std::sqrt(dx * dx + dz * dz);
            const bool last = next + 1 == points.size();
            if (!last && distance < 4) {
                ++next;
                continue;
            }
            const Vec3 f = v.forward();
            const float heading = std::atan2(f.x, f.z);
            float turn = std::atan2(dx, dz) - heading;
            while (turn > std::numbers::pi_v<float>) turn -= 2 * std::numbers::pi_v<float>;
            while (turn < -std::numbers::pi_v<float>) turn += 2 * std::numbers::pi_v<float>;
            const float steer = std::clamp(turn * 2.5f, -1.0f, 1.0f);
            const float kmh = car.speed();
            const float want = last ? std::min(25.0f, distance * 2.5f) : 25.0f;
            if (last && distance < 1.5f)
                car.SetOverrideInput(0, 1, 0);
            else if (kmh < want)
                car.SetOverrideInput(1, 0, steer);
            else
                car.SetOverrideInput(0, kmh > want + 5 ? 0.6f : 0.0f, steer);
            Frame();
        }
        return manager->LevelComplete ? rt().time().time - start : -1;
    }
};

TEST_F(DriveTest, EveryLevelCanBeWonWithoutLosingHealth) {
    const struct {
        int level;
        std::initializer_list<Vec2> route;
    } levels[] = {
        {1, {{0, 30}}},
        // Each cone cluster of the slalom is passed on the other half of the road.
        {2, {{-2, -15}, {2, 2}, {-2, 19}, {2, 36}, {-2, 53}, {0, 68}, {0, 80}}},
        {3, {{0, 12}, {0, 24}, {0, 40}, {0, 48}}},
    };
    for (const auto& l : levels)
        for (int vehicle : {1, 5}) {
            SCOPED_TRACE("level " + std::to_string(l.level) + ", vehicle " +
                         std::to_string(vehicle));
            Open(l.level, vehicle);
            const double took = DriveRoute(l.route);
            const Vec3 at = manager->vehicle->position();
            EXPECT_GT(took, 0) << "ended at " << at.x << ", " << at.z;
            EXPECT_LT(took, manager->levelClearTime);
            EXPECT_EQ(manager->health, manager->level->GetComponent<GameLevel>()->playerHealth);
        }
}

}  // namespace
}  // namespace parkade

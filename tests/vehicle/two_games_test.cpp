// Two games in one process, both running at once: each runtime keeps its own controller settings
// (the scheme, the registered controls and the player's car) and its own mesh provider, and
// closing one leaves the other as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/assets/asset_data.h"
#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_provider.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"
#include "packages/vehicle/mobile_buttons.h"
#include "tests/vehicle/test_car.h"

namespace parkade::test {
namespace {

// A flat square of ground at height y.
MeshData Ground(float y) {
    MeshData m;
    m.vertices = {{{-50, y, -50}, {0, 1, 0}, {}},
                  {{50, y, -50}, {0, 1, 0}, {}},
                  {{50, y, 50}, {0, 1, 0}, {}},
                  {{-50, y, 50}, {0, 1, 0}, {}}};
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

// One game: a runtime whose provider knows "ground" at its own height, and a scene with that
// ground as a mesh collider, the car on it and an empty holder of on-screen controls.
struct Game {
    MeshData ground;
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    CarController* car = nullptr;
    MobileButtons* holder = nullptr;

    explicit Game(float height) : ground(Ground(height)) {
        rt->SetFixedDeltaTime(0.02f);
        rt->GetService<MeshProvider>().Set(
            [this](std::string_view n) { return n == "ground" ? &ground : nullptr; });
        rt->scenes().Add("Track", BuiltScene([this, height](Scene& s) {
                             s.CreateObject("Ground").AddComponent<MeshCollider>().SetMesh(
                                 MeshName{"ground"});
                             car = &BuildTestCar(s, {0, height, 0});
                             holder = &s.CreateObject("Controls").AddComponent<MobileButtons>();
                         }));
        EXPECT_TRUE(rt->LoadSceneNow("Track"));
        rt->input().SetTilt({0.5f, -0.87f, 0});  // leaning right
    }
    ControllerSettings& settings() { return rt->GetService<ControllerSettings>(); }
};

TEST(TwoGames, EachRuntimeKeepsItsOwnControllerSettingsAndMeshProvider) {
    Game low(0), high(3);
    low.settings().mobileController = MobileControlMode::Gyro;
    for (int i = 0; i < 50; ++i) {
        low.rt->RunFrame(0.02);
        high.rt->RunFrame(0.02);
    }
    EXPECT_EQ(low.settings().playerCar(), low.car);
    EXPECT_EQ(high.settings().playerCar(), high.car);
    EXPECT_EQ(low.settings().buttons(), low.holder);
    EXPECT_EQ(high.settings().buttons(), high.holder);
    EXPECT_EQ(high.settings().mobileController, MobileControlMode::TouchScreen);
    // The same tilt steers only the car whose game reads tilt.
    EXPECT_GT(low.car->input().steer, 0.5f);
    EXPECT_EQ(high.car->input().steer, 0);
    // Each car rests on the ground its own game's provider gave.
    EXPECT_NEAR(low.car->object().position().y, kTestCarRideHeight, 0.1f);
    EXPECT_NEAR(high.car->object().position().y, 3 + kTestCarRideHeight, 0.1f);

    high.rt.reset();
    EXPECT_EQ(low.settings().playerCar(), low.car);
    EXPECT_EQ(low.settings().mobileController, MobileControlMode::Gyro);
    low.rt->RunFrame(0.02);
    EXPECT_NEAR(low.car->object().position().y, kTestCarRideHeight, 0.1f);
}

}  // namespace
}  // namespace parkade::test

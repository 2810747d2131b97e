// Level start in the real scene: the stored level and vehicle are switched on and placed, the
// others stay off; missing and out-of-range numbers play level or vehicle 1; test mode.
#include "engine/core/built_scene.h"
#include "engine/graphics/graphics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/level/game_level.h"
#include "packages/vehicle/car_camera.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using LevelStartTest = GamePlayTest;

TEST_F(LevelStartTest, StoredLevelAndVehicleAreSwitchedOnAndPlacedAtTheStart) {
    Open(2, 3);
    EXPECT_EQ(manager->levelNo, 2);
    EXPECT_EQ(manager->vehicleNo, 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Active(kVehicles[i]), i == 2) << kVehicles[i];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(kLevels[i]), i == 1) << kLevels[i];
    ASSERT_EQ(manager->vehicle.get(), &Get("Vehicles/Pickup"));
    ASSERT_EQ(manager->level.get(), &Get("Levels/Level 2"));
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), "Level 2 start with car 3");

    const GameLevel& record = *Get("Levels/Level 2").GetComponent<GameLevel>();
    const SceneObject& start = *record.StartPoint;
    const Vec3 at = manager->vehicle->position();
    EXPECT_NEAR(at.x, start.position().x, 1e-4f);
    EXPECT_NEAR(at.y, start.position().y, 1e-4f);
    EXPECT_NEAR(at.z, start.position().z, 1e-4f);
    EXPECT_FLOAT_EQ(manager->totalTime, record.levelTotalTime);
    EXPECT_FLOAT_EQ(manager->levelClearTime, record.levelTotalTime);
    EXPECT_EQ(manager->health, record.playerHealth);
    const std::string health = std::to_string(record.playerHealth);
    EXPECT_EQ(Label("HUD/Health Panel/Current"), health);
    EXPECT_EQ(Label("HUD/Health Panel/Total"), health);
    // The time label is first written by the first frame.
    EXPECT_EQ(Label("HUD/Time Panel/Time"), "");

    // The chase camera follows the chosen vehicle's controller.
    const CarController* controller = Get("Vehicles/Pickup").GetComponent<CarController>();
    EXPECT_EQ(manager->carControllerV3.get(), controller);
    EXPECT_EQ(Get("Main Camera").GetComponent<CarCamera>()->playerCar.get(), controller);
}

TEST_F(LevelStartTest, MissingKeysPlayLevelOneWithVehicleOne) {
    Open(std::nullopt, std::nullopt);
    EXPECT_EQ(manager->levelNo, 1);
    EXPECT_EQ(manager->vehicleNo, 1);
    EXPECT_TRUE(Active("Vehicles/Compact"));
    EXPECT_TRUE(Active("Levels/Level 1"));
    EXPECT_EQ(Events().front(), "Level 1 start with car 1");
    // Nothing is written for the missing keys.
    EXPECT_EQ(prefs().GetInt("Level", -7), -7);
}

// A stored number without an element in the scene's list (Level can pass the last level through
// the results panel's next-level button) plays number 1, with one line naming the value.
TEST_F(LevelStartTest, NumbersOutsideTheScenesListsPlayNumberOneAndSaySo) {
    Open(25, 0);
    EXPECT_TRUE(Logged("Level 25 is not in this scene; playing level 1")) << LogText();
    EXPECT_TRUE(Logged("Vehicle 0 is not in this scene; playing vehicle 1")) << LogText();
    EXPECT_EQ(manager->levelNo, 1);
    EXPECT_EQ(manager->vehicleNo, 1);
    EXPECT_TRUE(Active("Levels/Level 1"));
    EXPECT_TRUE(Active("Vehicles/Compact"));
    EXPECT_EQ(Events().front(), "Level 1 start with car 1");
    // The store keeps what the menus wrote.
    EXPECT_EQ(prefs().GetInt("Level"), 25);
    Frames(3);
    EXPECT_EQ(manager->levelClearTime,
              manager->level->GetComponent<GameLevel>()->levelTotalTime);  // level 1's record
}

// Test mode forces level 1 with vehicle 1 whatever was stored. The shipped scene has it off, so
// a two-level scene shows it.
TEST_F(LevelStartTest, TestModeForcesLevelOneWithVehicleOneAndStoresThem) {
    prefs().SetInt("Level", 2);
    prefs().SetInt("Vehicle", 2);
    SceneObject* vehicles[2] = {};
    SceneObject* levels[2] = {};
    rt().scenes().Add("Test Mode", BuiltScene([&](Scene& s) {
                          GameManager& gm =
                              s.CreateObject("Game Manager").AddComponent<GameManager>();
                          gm.testMode = true;
                          for (int i = 0; i < 2; ++i) {
                              vehicles[i] = &s.CreateObject("Vehicle " + std::to_string(i + 1));
                              vehicles[i]->SetActive(false);
                              levels[i] = &s.CreateObject("Level " + std::to_string(i + 1));
                              levels[i]->SetActive(false);
                              GameLevel& record = levels[i]->AddComponent<GameLevel>();
                              record.StartPoint = &levels[i]->AddChild("Start");
                              record.levelTotalTime = 60;
                              record.playerHealth = 2;
                              gm.Vehicles.push_back(vehicles[i]);
                              gm.Levels.push_back(levels[i]);
                          }
                      }));
    ASSERT_TRUE(rt().LoadSceneNow("Test Mode"));
    EXPECT_TRUE(vehicles[0]->activeSelf());
    EXPECT_FALSE(vehicles[1]->activeSelf());
    EXPECT_TRUE(levels[0]->activeSelf());
    EXPECT_FALSE(levels[1]->activeSelf());
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(prefs().GetInt("Vehicle"), 1);
    EXPECT_EQ(Events().back(), "Level 1 start with car 1");
}

// Every level starts its vehicle on a road, facing along it: the ground under the start point,
// under the back of the longest vehicle and some way ahead is road, not grass.
TEST_F(LevelStartTest, EveryLevelStartsOnItsRoadFacingAlongIt) {
    constexpr float kBehind = 3, kAhead = 8;  // a car is 4 to 5 m long
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(level, 1);
        Frame();
        const SceneObject& start = *manager->level->GetComponent<GameLevel>()->StartPoint;
        const RigidBody* car = manager->vehicle->GetComponent<RigidBody>();
        PhysicsWorld& world = PhysicsWorld::Of(*rt().activeScene());
        for (float along : {-kBehind, 0.0f, kAhead}) {
            const Vec3 at = start.position() + start.forward() * along + Vec3{0, 4, 0};
            RaycastHit hit;
            ASSERT_TRUE(world.Raycast(at, {0, -1, 0}, 20, hit, PhysicsLayer::kSolid, car)) << along;
            const MeshRenderer* under = hit.object ? hit.object->GetComponent<MeshRenderer>() : nullptr;
            EXPECT_TRUE(under && under->mesh.name.starts_with("road"))
                << along << " m along the start: " << (hit.object ? hit.object->name() : "nothing");
        }
    }
}

}  // namespace
}  // namespace parkade

// How a level ends: complete, time up and failed, each tested in the same frame; damage; a fall
// off the level; and the parking bay of the real level completing it.
#include "engine/physics/rigid_body.h"
#include "game/level/progress_bar.h"
#include "game/state/game_economy.h"
#include "packages/vehicle/car_camera.h"
#include "packages/vehicle/car_controller.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using EndOfLevelTest = GamePlayTest;

TEST_F(EndOfLevelTest, CompleteAndTimeUpInOneFrameOpenBothWindowsAndSendBothEvents) {
    Open(1, 1);
    Frame();
    manager->totalTime = 0.001f;
    manager->LevelComplete = true;
    Frame();
    EXPECT_TRUE(Active(kCompleteWindow));
    EXPECT_TRUE(Active(kFailWindow));
    ASSERT_GE(Events().size(), 3u);
    EXPECT_EQ(Events()[Events().size() - 2], "Level 1 Complete");
    EXPECT_EQ(Events().back(), "Level 1 Time Up");
    EXPECT_EQ(Get("Economy").GetComponent<GameEconomy>()->TempEarning, 100);
    EXPECT_TRUE(manager->vehicle->GetComponent<RigidBody>()->isKinematic());
    EXPECT_FALSE(Get("Main Camera").GetComponent<CarCamera>()->enabled());
    EXPECT_FALSE(Get("Vehicles/Compact/All Audio Sources").activeSelf());
    // Ended: nothing more happens, whatever is raised.
    const size_t events = Events().size();
    manager->GameOver = true;
    Run(1);
    EXPECT_EQ(Events().size(), events);
}

TEST_F(EndOfLevelTest, TimeUpLeavesTheVehicleUnderPhysics) {
    Open(1, 1);
    Frame();
    manager->totalTime = 0.5f;
    Run(0.6);
    EXPECT_TRUE(Active(kFailWindow));
    EXPECT_FALSE(Active(kCompleteWindow));
    EXPECT_EQ(Events().back(), "Level 1 Time Up");
    EXPECT_FALSE(manager->vehicle->GetComponent<RigidBody>()->isKinematic());
    EXPECT_EQ(Get("Economy").GetComponent<GameEconomy>()->TempEarning, 0);
}

TEST_F(EndOfLevelTest, DamageToZeroFailsAtTheNextStep) {
    Open(1, 1);
    Frame();
    manager->health = 1;
    manager->hitDamage(1);
    EXPECT_EQ(manager->health, 0);
    EXPECT_EQ(Label("HUD/Health Panel/Current"), "0");
    EXPECT_EQ(Label("HUD/Health Panel/Total"), "5");
    EXPECT_TRUE(manager->GameOver);
    EXPECT_FALSE(Active(kFailWindow));
    Frame();
    EXPECT_TRUE(Active(kFailWindow));
    EXPECT_EQ(Events().back(), "Level 1 Failed");
    // Health keeps falling; the level has ended already.
    manager->hitDamage(1);
    EXPECT_EQ(Label("HUD/Health Panel/Current"), "-1");
    EXPECT_TRUE(manager->GameOver);
    Frame();
    EXPECT_EQ(Events().back(), "Level 1 Failed");
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(EndOfLevelTest, DrivingOffTheEdgeOfTheLevelFailsIt) {
    Open(1, 1);
    Frame();
    // Past the edge of the 200 m ground: the vehicle drops.
    manager->vehicle->SetPosition({120, 2, 0});
    Run(3);
    EXPECT_LT(manager->vehicle->position().y, 0);
    EXPECT_TRUE(Active(kFailWindow));
    EXPECT_EQ(Events().back(), "Level 1 Failed");
}

// The real bay of level 1: the vehicle over its middle fills the HUD's bar in about 3.4 s.
TEST_F(EndOfLevelTest, StoppingInTheBayFillsTheBarAndCompletesTheLevel) {
    Open(1, 1);
    Frame();
    ASSERT_FALSE(Active("HUD/Progress Bar"));
    manager->vehicle->SetPosition({0, 0.55f, 30});
    Run(0.2);
    ASSERT_TRUE(Active("HUD/Progress Bar"));
    EXPECT_FALSE(Active("Levels/Level 1/Bay/Parking Bay/Marker"));
    const double entered = rt().time().time;
    while (!manager->LevelComplete && rt().time().time - entered < 5) Frame();
    ASSERT_TRUE(manager->LevelComplete);
    EXPECT_NEAR(rt().time().time - entered, 3.4, 0.25);
    Frame();
    EXPECT_TRUE(Active(kCompleteWindow));
    EXPECT_FALSE(Active("HUD/Progress Bar"));
    EXPECT_EQ(Events().back(), "Level 1 Complete");
}

TEST_F(EndOfLevelTest, LeavingTheBayEmptiesTheBarAndShowsTheMarkerAgain) {
    Open(1, 1);
    Frame();
    manager->vehicle->SetPosition({0, 0.55f, 30});
    Run(2);
    SceneObject& fill = Get("HUD/Progress Bar/Track/Fill");
    ASSERT_GT(fill.localScale().x, 0.3f);
    manager->vehicle->SetPosition({0, 0.55f, -30});
    Run(0.2);
    EXPECT_FALSE(Active("HUD/Progress Bar"));
    EXPECT_TRUE(Active("Levels/Level 1/Bay/Parking Bay/Marker"));
    EXPECT_EQ(fill.localScale().x, 0);
    EXPECT_FALSE(manager->LevelComplete);
}

}  // namespace
}  // namespace parkade

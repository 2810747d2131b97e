// The behaviours on the real vehicles: hurdle damage with its cool-down, the bus's cameras and
// the forklift's fork.
#include "engine/graphics/scene_graphics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "game/level/bus.h"
#include "game/level/car.h"
#include "game/level/fork_lift.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

using VehicleBehaviourTest = GamePlayTest;

// Contacts at 0, 1 and 3.5 s: damage at 0 only until the HitOn of the first contact re-arms it
// at 3; the contact at 3.5 costs again, and the HitOn of the contact at 1 re-arms at 4.
TEST_F(VehicleBehaviourTest, HurdleContactsCostOneHealthWithAThreeSecondCoolDown) {
    Open(1, 1);
    Frame();
    Car& car = *manager->vehicle->GetComponent<Car>();
    const Collision hurdle{Find("Levels/Level 1/Hurdles/Cone"), {}, {}, 5};
    ASSERT_EQ(hurdle.other->tag(), "Hurdle");
    const Collision wall{&Get("Levels/Level 1/Scenery/Building Small"), {}, {}, 5};
    const struct {
        double at;
        const Collision* contact;
        int healthAfter;
    } table[] = {{0, &hurdle, 4},   {1, &hurdle, 4},   {2, &wall, 4},
                 {3.5, &hurdle, 3}, {3.8, &hurdle, 3}, {4.2, &hurdle, 2}};
    const double start = rt().time().time;
    for (const auto& row : table) {
        while (rt().time().time - start + 1e-9 < row.at) Frame();
        car.CollisionEnter(*row.contact);
        EXPECT_EQ(manager->health, row.healthAfter) << "contact at " << row.at;
    }
    EXPECT_EQ(Label("HUD/Health Panel/Current"), "2");
}

TEST_F(VehicleBehaviourTest, TheCoolDownStandsStillWhilePaused) {
    Open(1, 1);
    Frame();
    Car& car = *manager->vehicle->GetComponent<Car>();
    const Collision hurdle{Find("Levels/Level 1/Hurdles/Cone"), {}, {}, 5};
    car.CollisionEnter(hurdle);
    manager->Pause();
    Run(5);
    manager->Resume();
    car.CollisionEnter(hurdle);
    EXPECT_EQ(manager->health, 4);
}

// A real crash: the car rolls into one of level 1's cones. The level's cones rest asleep where
// they were placed until then; the one hit wakes and is knocked away, the others sleep on.
TEST_F(VehicleBehaviourTest, RunningIntoAConeOfTheLevelCostsHealthAndKnocksItAway) {
    Open(1, 1);
    Frame();
    const std::vector<RigidBody*> cones =
        Find("Levels/Level 1/Hurdles")->GetComponentsInChildren<RigidBody>();
    ASSERT_GT(cones.size(), 10u);
    std::vector<Vec3> placed;
    for (RigidBody* c : cones) placed.push_back(c->object().position());
    Run(1);
    for (size_t i = 0; i < cones.size(); ++i) {
        EXPECT_TRUE(cones[i]->isSleeping()) << i;
        EXPECT_EQ(cones[i]->object().position(), placed[i]) << i;
    }

    SceneObject& cone = *Find("Levels/Level 1/Hurdles/Cone");
    const Vec3 at = cone.position();
    manager->vehicle->SetPosition({at.x, 0.55f, at.z - 6});
    manager->vehicle->GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    Run(2);
    EXPECT_EQ(manager->health, 4);
    EXPECT_GT((cone.position() - at).Length(), 0.5f);
    size_t still = 0;
    for (size_t i = 0; i < cones.size(); ++i)
        still += cones[i]->object().position() == placed[i] ? 1 : 0;
    EXPECT_GE(still, cones.size() - 3);
}

TEST_F(VehicleBehaviourTest, TheBusStepsThroughItsCamerasAndWrapsToTheFirst) {
    Open(1, 5);
    Frame();
    Bus& bus = *Get("Vehicles/Bus").GetComponent<Bus>();
    ASSERT_EQ(bus.Cameras.size(), 3u);
    bus.selectedCamera = 2;
    bus.ChangeCamera();
    EXPECT_EQ(bus.selectedCamera, 0);
    EXPECT_TRUE(bus.Cameras[0]->activeSelf());
    EXPECT_FALSE(bus.Cameras[1]->activeSelf());
    EXPECT_FALSE(bus.Cameras[2]->activeSelf());

    // The camera button of the bus's controls; the driver's view then draws the scene.
    Get("Vehicles/Bus/Bus Controls/Camera Button").GetComponent<Button>()->Press();
    EXPECT_EQ(bus.selectedCamera, 1);
    EXPECT_TRUE(bus.Cameras[1]->activeSelf());
    EXPECT_EQ(&rt().System<SceneGraphics>()->MainCamera()->object(), bus.Cameras[1].get());
}

TEST_F(VehicleBehaviourTest, TheForkStopsJustPastItsLimits) {
    Open(1, 6);
    Frame();
    ForkLift& lift = *Get("Vehicles/Forklift").GetComponent<ForkLift>();
    SceneObject& fork = *lift.lifter;
    const float step = lift.speed * static_cast<float>(kFrame);
    EXPECT_FLOAT_EQ(fork.localPosition().y, -1);

    // Held down at the bottom: nothing moves.
    lift.lifterMoveDown(true);
    Run(0.5);
    EXPECT_FLOAT_EQ(fork.localPosition().y, -1);
    lift.lifterMoveDown(false);

    // The raise button, held through the fork controls' pointer-down entry.
    PointerEventData press;
    Get("Vehicles/Forklift/Fork Controls/Fork Up")
        .GetComponent<EventTrigger>()
        ->OnPointer(EventTriggerType::PointerDown, press);
    Run(1);
    const float climbed = fork.localPosition().y;
    EXPECT_GT(climbed, -1 + step * 30);
    Run(5);
    EXPECT_GE(fork.localPosition().y, ForkLift::kTop);
    EXPECT_LT(fork.localPosition().y, ForkLift::kTop + step + 1e-4f);
    Get("Vehicles/Forklift/Fork Controls/Fork Up")
        .GetComponent<EventTrigger>()
        ->OnPointer(EventTriggerType::PointerUp, press);
    const float top = fork.localPosition().y;
    Run(0.5);
    EXPECT_EQ(fork.localPosition().y, top);

    lift.lifterMoveDown(true);
    Run(6);
    EXPECT_LE(fork.localPosition().y, ForkLift::kBottom);
    EXPECT_GT(fork.localPosition().y, ForkLift::kBottom - step - 1e-4f);

    // Both held: up, then down, in the same frame, so the fork stays where it is.
    lift.lifterMoveUp(true);
    const float low = fork.localPosition().y;
    Run(1);
    EXPECT_NEAR(fork.localPosition().y, low, 1e-4f);
}

// R and F (or the d-pad) work the fork like its buttons; a key let go does not let go of a held
// on-screen button.
TEST_F(VehicleBehaviourTest, TheForkHasKeysAndControllerButtonsBesideItsOwn) {
    Open(1, 6);
    Frame();
    SceneObject& fork = *Get("Vehicles/Forklift").GetComponent<ForkLift>()->lifter;
    rt().input().QueueKey(Key::R, true);
    Run(1);
    rt().input().QueueKey(Key::R, false);
    Frame();  // the fork may take the frame's step before the key's release reaches it
    const float raised = fork.localPosition().y;
    EXPECT_GT(raised, -0.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(fork.localPosition().y, raised);

    rt().input().QueueKey(Key::F, true);
    Run(0.5);
    EXPECT_LT(fork.localPosition().y, raised);
    rt().input().QueueKey(Key::F, false);

    GamepadState pad;
    pad.connected = pad.upHeld = true;
    rt().input().SetGamepad(pad);
    const float before = fork.localPosition().y;
    Run(0.5);
    EXPECT_GT(fork.localPosition().y, before);
    rt().input().SetGamepad(GamepadState{.connected = true});
    Frame();

    // The on-screen raise button held while a key comes and goes: the fork goes on climbing.
    PointerEventData press;
    Get("Vehicles/Forklift/Fork Controls/Fork Up")
        .GetComponent<EventTrigger>()
        ->OnPointer(EventTriggerType::PointerDown, press);
    rt().input().QueueKey(Key::F, true);
    Frame();
    rt().input().QueueKey(Key::F, false);
    Frame();
    const float held = fork.localPosition().y;
    Run(0.3);
    EXPECT_GT(fork.localPosition().y, held);
}

}  // namespace
}  // namespace parkade

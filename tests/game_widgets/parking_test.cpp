// The parking objective: the bay's trigger, the progress bar's fill, and the level's flag.
#include "game/level/parking.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "game/level/game_manager.h"
#include "game/level/progress_bar.h"
#include "game/ui/bar.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Drives a parking bay through its trigger callbacks and watches three outcomes: the marker, the
// progress bar and the manager's LevelComplete flag. SetUp builds the bay, a hidden bar and a car
// with three colliders 50 units away, and keeps pointers to them for the tests. All tests but the
// last call TriggerEnter and TriggerExit directly and then advance frames; the last gives the bay
// a real trigger volume and lets physics raise the callbacks.
struct ParkingTest : WidgetFixture {
    GameManager* manager = nullptr;
    Parking* bay = nullptr;
    SceneObject* marker = nullptr;
    SceneObject* barObject = nullptr;
    SceneObject* fill = nullptr;
    Collider* body = nullptr;    // tagged "Car"
    Collider* wheel = nullptr;   // tagged "Car" too
    Collider* bumper = nullptr;  // another tag

    void SetUp() override {
        Load([&](Scene& s) {
            // The controller's own hooks play no part here: only its flag is watched.
            SceneObject& controller = s.CreateObject("GameManager");
            controller.SetActive(false);
            manager = &controller.AddComponent<GameManager>();

            SceneObject& bayObject = s.CreateObject("Bay");
            bay = &bayObject.AddComponent<Parking>();
            marker = &s.CreateObject("Marker");
            barObject = &s.CreateObject("ProgressBar");
            barObject->SetActive(false);
            fill = &barObject->AddChild("Fill");
            // Only x carries the progress. A y of 0.5 differs from both 0 and 1, so a fill that
            // overwrote the whole scale would show up in the first test.
            fill->SetLocalScale({0, 0.5f, 1});
            Bar& bar = barObject->AddComponent<Bar>();
            bar.Bar1 = fill;
            ProgressBar& progress = barObject->AddComponent<ProgressBar>();
            progress.gameManager = manager;
            progress.bar = &bar;
            bay->parkingPoint = marker;
            bay->progressBar = barObject;

            SceneObject& car = s.CreateObject("Car");
            car.SetTag("Car");
            car.SetPosition({0, 0, 50});
            body = &car.AddComponent<BoxCollider>();
            SceneObject& w = car.AddChild("Wheel");
            w.SetTag("Car");
            wheel = &w.AddComponent<BoxCollider>();
            SceneObject& b = car.AddChild("Bumper");
            // The bumper hangs under an object tagged "Car" but has its own tag, so it shows that
            // the bay does not accept a collider for its parent's tag.
            b.SetTag("Player");
            bumper = &b.AddComponent<BoxCollider>();
        });
    }
    float Fill() const { return fill->localScale().x; }
    // Frames at 60 per second until the flag is raised, at most `limit` seconds.
    double SecondsUntilComplete(double limit = 10) {
        double t = 0;
        // The limit ends the loop for a bay that never completes. The result is then about 10 s,
        // which breaks the upper bounds the tests set.
        while (!manager->LevelComplete && t < limit) {
            Frame();
            t += kFrame;
        }
        return t;
    }
};

TEST_F(ParkingTest, StayingInTheBayFillsTheBarInAboutThreeAndAHalfSecondsAndCompletes) {
    bay->TriggerEnter(*body);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(barObject->activeSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.01f);  // the first step runs at once
    EXPECT_FLOAT_EQ(fill->localScale().y, 0.5f);
    const double seconds = SecondsUntilComplete();
    EXPECT_TRUE(manager->LevelComplete);
    EXPECT_GT(seconds, 3.3);  // 101 waits of 0.03 s, each ending on a frame
    EXPECT_LT(seconds, 3.45);
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(ParkingTest, LeavingResetsTheBarAndEnteringAgainStartsFromZero) {
    bay->TriggerEnter(*body);
    // 120 frames at two frames a wait make about 60 steps of 0.01, so the bar stands near 0.6.
    Run(2.0);
    EXPECT_GT(Fill(), 0.5f);
    bay->TriggerExit(*body);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_EQ(Fill(), 0);
    // Two seconds before the exit and three after it exceed a full fill, so one that kept running
    // would have raised the flag by now.
    Run(3.0);
    EXPECT_FALSE(manager->LevelComplete);
    bay->TriggerEnter(*body);
    EXPECT_FLOAT_EQ(Fill(), 0.01f);
    EXPECT_GT(SecondsUntilComplete(), 3.3);
}

TEST_F(ParkingTest, PauseFreezesTheFill) {
    bay->TriggerEnter(*body);
    Run(1.0);
    const float before = Fill();
    rt.SetTimeScale(0);
    Run(5.0);
    EXPECT_EQ(Fill(), before);
    EXPECT_FALSE(manager->LevelComplete);
    rt.SetTimeScale(1);
    // The second before the pause counts and the five paused ones do not, which leaves about 3.37
    // - 1 = 2.37 s.
    const double rest = SecondsUntilComplete();
    EXPECT_GT(rest, 2.2);
    EXPECT_LT(rest, 2.5);
}

TEST_F(ParkingTest, EveryCarColliderCountsAndTheFirstExitResets) {
    bay->TriggerEnter(*body);
    Run(1.0);
    const float before = Fill();
    bay->TriggerEnter(*wheel);  // already filling: goes on, no restart
    EXPECT_EQ(Fill(), before);
    // A wait of 0.03 s takes two frames at 60 per second, so at least one more step lands here.
    Frames(2);
    EXPECT_GT(Fill(), before);
    bay->TriggerExit(*body);  // the wheel is still inside, but the bar resets
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_EQ(Fill(), 0);
    Run(1.0);
    EXPECT_EQ(Fill(), 0);
    bay->TriggerEnter(*wheel);
    EXPECT_FLOAT_EQ(Fill(), 0.01f);
}

TEST_F(ParkingTest, CollidersWithAnotherTagAreIgnored) {
    bay->TriggerEnter(*bumper);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(barObject->activeSelf());
    bay->TriggerEnter(*body);
    // The exit of an ignored collider must not reset a fill that a "Car" collider began.
    bay->TriggerExit(*bumper);
    EXPECT_TRUE(barObject->activeSelf());
}

TEST_F(ParkingTest, RealTriggerVolumeSeesTheCarDriveInAndOut) {
    auto& trigger = bay->object().AddComponent<BoxCollider>();
    trigger.SetSize({6, 3, 6});
    trigger.SetTrigger(true);
    SceneObject& car = body->object();
    // Kinematic, so gravity leaves the car alone and it moves only when the test sets its
    // position.
    car.AddComponent<RigidBody>().SetKinematic(true);
    // A baseline: at z = 50 the car is far outside a box reaching 3 units from its centre, so
    // nothing may fire yet.
    Run(0.1);
    EXPECT_FALSE(barObject->activeSelf());
    car.SetPosition({0, 0, 0});
    Run(0.1);  // triggers report a step or two after the shapes meet
    EXPECT_TRUE(barObject->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    car.SetPosition({0, 0, 50});
    Run(0.1);
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
}  // namespace parkade

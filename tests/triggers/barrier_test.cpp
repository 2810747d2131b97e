// A barrier lifts its arm while a "Body Collider" is in its volume and lowers it once it has
// left; a car that turns back half-way makes the arm swing back from where it is.
#include "game/level/barrier.h"
#include "tests/triggers/trigger_fixture.h"

namespace parkade::test {
namespace {

struct Barriers : TriggerFixture {
    SceneObject* car = nullptr;
    SceneObject* arm = nullptr;
    AnimationPlayer* player = nullptr;

    Barriers() {
        Load([&](Scene& s) {
            // The car's other parts have other tags and must not move the arm.
            car = &Car(s, {0, 0, -6}, {"Body Collider", "Player", "Car"});
            SceneObject& barrier = Volume(s, "Barrier", {0, 0, 0}, {6, 4, 4});
            player = &BarrierAnimation(barrier);
            barrier.AddComponent<Barrier>();
            arm = barrier.FindChild("Arm");
        });
    }
};

TEST_F(Barriers, OpensOnEntryAndClosesOnExit) {
    Run(0.3);  // not there yet
    EXPECT_EQ(ArmLift(*arm), 0);
    car->GetComponent<Driver>()->velocity = {0, 0, 2};
    Run(1.0);  // in the volume after a quarter of a second
    EXPECT_TRUE(player->IsPlaying("Barrier Open"));
    Run(1.5);
    EXPECT_NEAR(ArmLift(*arm), 85, 0.01f);
    car->GetComponent<Driver>()->velocity = {0, 0, 20};
    Run(0.3);  // out the other side
    EXPECT_TRUE(player->IsPlaying("Barrier Close"));
    Run(1.2);
    EXPECT_NEAR(ArmLift(*arm), 0, 0.01f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(Barriers, TurningBackHalfWayLowersTheArmFromWhereItIs) {
    Run(0.5);  // in the volume; the arm has begun to lift
    car->GetComponent<Driver>()->velocity = {0, 0, 0};
    Run(0.3);
    const float lifted = ArmLift(*arm);
    ASSERT_GT(lifted, 5);
    ASSERT_LT(lifted, 80);
    car->GetComponent<Driver>()->velocity = {0, 0, -30};
    float previous = lifted, highest = lifted;
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        const float now = ArmLift(*arm);
        highest = std::max(highest, now);
        EXPECT_LT(std::abs(now - previous), 5) << "frame " << i;  // no jump to either end
        previous = now;
    }
    EXPECT_LT(highest, lifted + 10);  // it went on lifting only until the car had left
    EXPECT_NEAR(ArmLift(*arm), 0, 0.01f);
}

}  // namespace
}  // namespace parkade::test

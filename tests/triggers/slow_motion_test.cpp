// Slow motion and its recovery in real time, and how it meets the level's pause: the recovery
// leaves a time scale of exactly 0 alone, so a paused game runs no physics, moves no car and
// counts no game time until Resume.
#include "game/level/barrier.h"
#include "game/level/show_motion.h"
#include "game/level/time_manager.h"
#include "tests/triggers/trigger_fixture.h"

namespace parkade::test {
namespace {

constexpr double kRealFrame = 1.0 / 60;

struct SlowMotion : TriggerFixture {
    TimeManager* time = nullptr;
    SceneObject* car = nullptr;

    // Two slow-motion zones 5 m apart (at z = 0 and z = 5), the car 3 m before the first.
    void Build(bool withZones) {
        Load([&](Scene& s) {
            time = &s.CreateObject("Time").AddComponent<TimeManager>();
            car = &Car(s, {0, 0, -3}, {"Car"});
            if (!withZones) return;
            for (float z : {0.0f, 5.0f})
                Volume(s, "Zone", {0, 0, z}, {4, 4, 1}).AddComponent<ShowMotion>().timeManager = time;
        });
    }
    float Scale() const { return rt.time().timeScale; }
    // Real seconds until the time scale is back at 1.
    double RecoverySeconds() {
        double t = 0;
        while (Scale() < 1 && t < 10) {
            rt.RunFrame(kRealFrame);
            t += kRealFrame;
        }
        return t;
    }
};

TEST_F(SlowMotion, DropsToTheFactorAndRecoversInOnePointNineRealSeconds) {
    Build(false);
    time->DoSlowMotion();
    EXPECT_FLOAT_EQ(Scale(), 0.05f);
    EXPECT_FLOAT_EQ(rt.time().fixedDeltaTime, 0.001f);
    Run(1.0, kRealFrame);
    EXPECT_NEAR(Scale(), 0.55f, 1e-3f);  // half a unit per real second
    EXPECT_NEAR(1.0 + RecoverySeconds(), 1.9, kRealFrame + 1e-6);
    Run(1.0, kRealFrame);
    EXPECT_EQ(Scale(), 1.0f);  // clamped, and left there
    EXPECT_FLOAT_EQ(rt.time().fixedDeltaTime, 0.001f);  // nothing puts the fine step back
}

TEST_F(SlowMotion, ASecondZoneRestartsTheRecoveryFromTheFactor) {
    Build(true);
    std::vector<float> drops;  // the time scale just after each drop
    float previous = Scale();
    double sinceLastDrop = 0, recovered = -1;
    for (int i = 0; i < 60 * 8 && recovered < 0; ++i) {
        rt.RunFrame(kRealFrame);
        sinceLastDrop += kRealFrame;
        if (Scale() < previous) {
            drops.push_back(Scale());
            sinceLastDrop = 0;
        } else if (drops.size() == 2 && Scale() == 1) {
            recovered = sinceLastDrop;
        }
        previous = Scale();
    }
    ASSERT_EQ(drops.size(), 2u);
    // The zone's frame raises the scale once by one frame's worth after the drop.
    for (float d : drops) EXPECT_NEAR(d, 0.05f + 0.5f * kRealFrame, 1e-4f);
    EXPECT_NEAR(recovered, 1.9, kRealFrame + 1e-6);
}

TEST_F(SlowMotion, PauseHoldsTheGameStillDuringARecoveryUntilResume) {
    Build(false);
    Run(0.2, kRealFrame);  // the car is moving
    time->DoSlowMotion();
    Run(0.5, kRealFrame);
    manager->Pause();
    const Vec3 at = car->position();
    const uint64_t steps = PhysicsSteps();
    const float timeLeft = manager->totalTime;
    const double gameTime = rt.time().time;
    Run(3.0, kRealFrame);  // longer than any recovery
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(PhysicsSteps(), steps);
    EXPECT_EQ(car->position(), at);
    EXPECT_EQ(manager->totalTime, timeLeft);
    EXPECT_EQ(rt.time().time, gameTime);
    EXPECT_TRUE(pauseWindow->activeSelf());
    EXPECT_TRUE(manager->gamePause);

    manager->Resume();
    EXPECT_EQ(Scale(), 1.0f);
    Run(0.5, kRealFrame);
    EXPECT_GT(PhysicsSteps(), steps);
    EXPECT_GT(car->position().z, at.z + 4);  // 10 m/s again, on the fine step
    EXPECT_LT(manager->totalTime, timeLeft);
}

TEST_F(SlowMotion, PauseWithNoSlowMotionStaysPausedToo) {
    Build(false);
    SceneObject* barrier = &rt.activeScene()->CreateObject("Barrier");
    AnimationPlayer& arm = BarrierAnimation(*barrier);
    arm.Play("Barrier Open");
    Run(0.3, kRealFrame);
    manager->Pause();
    const float lifted = ArmLift(*barrier->FindChild("Arm"));
    Run(2.5, kRealFrame);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(ArmLift(*barrier->FindChild("Arm")), lifted);  // animations stand still as well
    manager->Resume();
    Run(1.0, kRealFrame);
    EXPECT_NEAR(ArmLift(*barrier->FindChild("Arm")), 85, 0.01f);
}

TEST_F(SlowMotion, AFactorOfZeroIsLoggedAsThePauseItWouldBe) {
    Build(false);
    time->SlowDownFactor = 0;
    time->DoSlowMotion();
    Run(3.0, kRealFrame);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_NE(std::find(log->lines.begin(), log->lines.end(),
                        "TimeManager's SlowDownFactor is not above 0: that is a pause, which it "
                        "does not lift"),
              log->lines.end());
}

// The climb is (1 / length) per real second, whatever the sign: a length of 0 is back at 1 on
// the next frame, a negative one sinks the scale to 0 and leaves it there.
TEST_F(SlowMotion, TheLengthSetsTheClimbPerRealSecondWhateverItsSign) {
    struct Case {
        float length;
        float afterOneFrame;
        float afterOneSecond;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{-2, 0.05f - 0.5f / 60, 0}, Case{-0.01f, 0, 0}}) {
        SCOPED_TRACE(c.length);
        Build(false);
        time->SlowDownLength = c.length;
        time->DoSlowMotion();
        rt.RunFrame(kRealFrame);
        EXPECT_NEAR(Scale(), c.afterOneFrame, 1e-6f);
        Run(1.0, kRealFrame);
        EXPECT_EQ(Scale(), c.afterOneSecond);
    }
}

}  // namespace
}  // namespace parkade::test

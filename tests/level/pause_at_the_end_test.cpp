// Pause pressed around the moment a level ends: whatever the ending and whenever the press, the
// player is left with a working button. Either the level has not ended and the pause window is
// up (Resume goes on), or the level has ended, the pause is over and the result window's body
// has slid into place at full speed.
#include <functional>

#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {
namespace {

struct Ending {
    const char* name;
    int level;
    // Sets the level up, after its first frame, so that it ends within a few seconds.
    std::function<void(GameManager&)> arm;
};

enum class PressAt { TwoFramesBefore, FrameBefore, SameFrame, AfterTheEnd };

const char* Name(PressAt p) {
    switch (p) {
        case PressAt::TwoFramesBefore: return "two frames before the end";
        case PressAt::FrameBefore: return "the frame before the end";
        case PressAt::SameFrame: return "the frame in which the controller acts";
        case PressAt::AfterTheEnd: return "after the end";
    }
    return "?";
}

struct PauseAtTheEndTest : GamePlayTest {
    static constexpr int kMaxFrames = 600;

    // A fresh game on the same seed, so that every run of an ending is the same run.
    void Reset(const Ending& e) {
        MakeHost();
        Open(e.level, 1);
        Frame();
        e.arm(*manager);
    }

    // The frame (counted from 1 after arming) during which the level ends with no pause.
    int EndFrame(const Ending& e) {
        Reset(e);
        for (int f = 1; f <= kMaxFrames; ++f) {
            Frame();
            if (manager->hasEnded()) return f;
        }
        return 0;
    }

    std::string ShownWindow() {
        if (Active(kCompleteWindow)) return kCompleteWindow;
        if (Active(kFailWindow)) return kFailWindow;
        return "";
    }

    void ExpectAWorkingButton() {
        Run(1);
        if (!manager->hasEnded()) {
            // Held by the pause: nothing of the ending can happen, and Resume is there.
            EXPECT_TRUE(Active(kPauseWindow));
            EXPECT_EQ(rt().time().timeScale, 0);
            EXPECT_EQ(ShownWindow(), "");
            manager->Resume();
            for (int f = 0; f < kMaxFrames && !manager->hasEnded(); ++f) Frame();
            ASSERT_TRUE(manager->hasEnded());
        }
        Run(0.5);  // the result window's slide takes 0.3 s
        EXPECT_FALSE(Active(kPauseWindow));
        EXPECT_FALSE(manager->gamePause);
        EXPECT_GT(rt().time().timeScale, 0);
        const std::string window = ShownWindow();
        ASSERT_NE(window, "");
        EXPECT_EQ(Get(window + "/Body").localPosition().y, 0) << window;
    }
};

TEST_F(PauseAtTheEndTest, EveryEndingWithPauseAroundItLeavesAWorkingButton) {
    const Ending endings[] = {
        // The real bay of level 1: its bar raises the flag after the controller's step.
        {"complete", 1, [](GameManager& m) { m.vehicle->SetPosition({0, 0.55f, 30}); }},
        {"time up", 1, [](GameManager& m) { m.totalTime = 0.05f; }},
        // The last point of health lost on one of level 1's cones.
        {"failed", 1,
         [](GameManager& m) {
             m.health = 1;
             const Vec3 at = m.runtime().activeScene()->FindPath("Levels/Level 1/Hurdles/Cone")->position();
             m.vehicle->SetPosition({at.x, 0.55f, at.z - 6});
             m.vehicle->GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
         }},
        // Past the edge of level 1's ground.
        {"fall", 1, [](GameManager& m) { m.vehicle->SetPosition({120, 2, 0}); }},
        // Dropped onto the top of level 12's pit, a fail zone.
        {"fail zone", 12, [](GameManager& m) { m.vehicle->SetPosition({-10, 1.5f, 64}); }},
    };
    for (const Ending& e : endings) {
        const int end = EndFrame(e);
        ASSERT_GT(end, 2) << e.name << " never ended";
        for (PressAt at : {PressAt::TwoFramesBefore, PressAt::FrameBefore, PressAt::SameFrame,
                           PressAt::AfterTheEnd}) {
            SCOPED_TRACE(std::string(e.name) + ", Pause pressed in " + Name(at));
            Reset(e);
            const int press = at == PressAt::TwoFramesBefore ? end - 2
                              : at == PressAt::FrameBefore   ? end - 1
                              : at == PressAt::SameFrame     ? end
                                                             : end + 1;
            // A press is handled at the start of its frame, before the controller's step.
            for (int f = 1; f < press; ++f) Frame();
            manager->Pause();
            if (at == PressAt::AfterTheEnd) {
                EXPECT_FALSE(Active(kPauseWindow));
            }
            ExpectAWorkingButton();
        }
    }
}

// The level's end lifts the pause but not the rest of the ending: the camera and the car's
// sound stay off, and the countdown stays where it stopped.
TEST_F(PauseAtTheEndTest, AFlagRaisedWhilePausedEndsTheLevelAndThePause) {
    Open(1, 1);
    Frame();
    manager->Pause();
    const float left = manager->totalTime;
    manager->GameOver = true;
    Frame();
    EXPECT_TRUE(Active(kFailWindow));
    EXPECT_EQ(Events().back(), "Level 1 Failed");
    EXPECT_FALSE(Active(kPauseWindow));
    EXPECT_EQ(rt().time().timeScale, 1);
    EXPECT_FALSE(Get("Vehicles/Compact/All Audio Sources").activeSelf());
    Run(1);
    EXPECT_EQ(manager->totalTime, left);
    manager->Resume();  // the pause window is gone; nothing to resume
    EXPECT_FALSE(Get("Vehicles/Compact/All Audio Sources").activeSelf());
}

}  // namespace
}  // namespace parkade

// The game's own steering wheel, turned by a pointer through the real interface routing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/controls/steering.h"

namespace parkade {
namespace {

// A 400-pixel wheel in the middle of a 1920x1080 screen drawn at the reference scale, so that
// screen pixels and interface units agree.
class SteeringTest : public ::testing::Test {
protected:
    static constexpr Vec2 kCenter{960, 540};
    static constexpr float kRadius = 150;

    Runtime rt;
    Steering* wheel = nullptr;
    float finger_ = 0;  // the finger's place on the circle, degrees clockwise from the top

    SteeringTest() {
        rt.AddSystem<UiSystem>(rt);
        rt.scenes().Add("Wheel", BuiltScene([this](Scene& s) {
                            SceneObject& canvas = s.CreateObject("Canvas");
                            canvas.AddComponent<Canvas>();
                            canvas.AddComponent<RectTransform>();
                            SceneObject& o = canvas.AddChild("Wheel");
                            o.AddComponent<RectTransform>().SetSizeDelta({400, 400});
                            o.AddComponent<Image>();
                            o.AddComponent<EventTrigger>();
                            wheel = &o.AddComponent<Steering>();
                        }));
        EXPECT_TRUE(rt.LoadSceneNow("Wheel"));
        Frame();  // the wheel takes its centre and registers its handlers
    }

    void Frame() { rt.RunFrame(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static Vec2 OnCircle(float degrees, float radius = kRadius) {
        const float r = degrees * std::numbers::pi_v<float> / 180;
        return kCenter + Vec2{std::sin(r), std::cos(r)} * radius;
    }
    void Press(Vec2 p) { rt.input().QueuePointer(0, p, true), Frame(); }
    void Move(Vec2 p) { rt.input().QueuePointerMove(0, p), Frame(); }
    void Release(Vec2 p) { rt.input().QueuePointer(0, p, false), Frame(); }
    void GrabAt(float degrees) {
        finger_ = degrees;
        Press(OnCircle(degrees));
    }
    // Slides the finger round the circle in 5-degree steps, a frame each.
    void TurnFingerTo(float degrees) {
        const float step = degrees > finger_ ? 5.0f : -5.0f;
        while (std::fabs(degrees - finger_) > 1e-3f) {
            finger_ = std::fabs(degrees - finger_) < 5 ? degrees : finger_ + step;
            Move(OnCircle(finger_));
        }
    }
    // The image's turn on screen, degrees clockwise.
    float ImageTurn() const {
        const float z = wheel->object().eulerAngles().z;  // anticlockwise, 0..360
        return z > 180 ? 360 - z : -z;
    }
};

TEST_F(SteeringTest, AQuarterTurnClockwiseFromTheTopGivesAboutAThirdOfFullLock) {
    GrabAt(0);
    EXPECT_TRUE(wheel->isSteeringWheelPressed());
    EXPECT_EQ(wheel->steeringWheelAngle, 0);  // grabbing does not turn it
    TurnFingerTo(90);
    EXPECT_NEAR(wheel->steeringWheelAngle, 90, 1e-3);
    EXPECT_FLOAT_EQ(wheel->input, 0.33f);
    EXPECT_NEAR(ImageTurn(), 90, 1e-3);
}

// A window made smaller lays the wheel out at a new centre: a quarter turn about it is still a
// quarter turn, on either half.
TEST_F(SteeringTest, AfterAResizeAQuarterTurnAboutTheNewCentreIsStillAQuarterTurn) {
    rt.input().SetScreenSize(1280, 720);
    Frame();
    const Vec2 centre{640, 360};
    const float radius = 100;
    auto at = [&](float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180;
        return centre + Vec2{std::sin(r), std::cos(r)} * radius;
    };
    Press(at(0));
    for (float d = 5; d <= 90; d += 5) Move(at(d));
    EXPECT_NEAR(wheel->steeringWheelAngle, 90, 1e-3);
    Release(at(90));
    Frames(20);
    Press(at(360));
    for (float d = 355; d >= 270; d -= 5) Move(at(d));
    EXPECT_NEAR(wheel->steeringWheelAngle, -90, 1e-3);
}

TEST_F(SteeringTest, AQuarterTurnAnticlockwiseOnTheLeftHalfSteersAsFarLeft) {
    GrabAt(0);
    TurnFingerTo(-90);
    EXPECT_NEAR(wheel->steeringWheelAngle, -90, 1e-3);
    EXPECT_FLOAT_EQ(wheel->input, -0.33f);
    EXPECT_NEAR(ImageTurn(), -90, 1e-3);
}

TEST_F(SteeringTest, TurningPastFullLockHoldsItAndTurningBackCountsFromTheLock) {
    GrabAt(2.5f);  // off the vertical centre line, where a step counts with the wrong side
    TurnFingerTo(2.5f + 450);
    EXPECT_EQ(wheel->steeringWheelAngle, 270);
    EXPECT_EQ(wheel->input, 1);
    TurnFingerTo(2.5f + 420);
    EXPECT_NEAR(wheel->steeringWheelAngle, 240, 1e-3);

    TurnFingerTo(2.5f - 450 + 360);  // and all the way round the other way
    TurnFingerTo(2.5f - 450);
    EXPECT_EQ(wheel->steeringWheelAngle, -270);
    EXPECT_EQ(wheel->input, -1);
}

TEST_F(SteeringTest, AFingerInsideTheDeadZoneDoesNotTurnItAndLeavesItWithoutAJump) {
    GrabAt(0);
    TurnFingerTo(90);
    const float before = wheel->steeringWheelAngle;
    // Into the 5-pixel circle and round the hub, across the centre line.
    for (Vec2 p : {Vec2{964, 540}, Vec2{960, 544}, Vec2{957, 541}, Vec2{958, 537}, Vec2{961, 536}})
        Move(p);
    EXPECT_EQ(wheel->steeringWheelAngle, before);
    EXPECT_TRUE(wheel->isSteeringWheelPressed());
    // Out again in the direction it was last inside: no jump; then it turns from there.
    Move({962, 532});
    EXPECT_NEAR(wheel->steeringWheelAngle, before, 0.1);
    finger_ = 180 - std::atan2(2.0f, 8.0f) * 180 / std::numbers::pi_v<float>;
    Move(OnCircle(finger_));
    const float out = wheel->steeringWheelAngle;
    EXPECT_NEAR(out, before, 0.1);
    TurnFingerTo(finger_ - 30);  // anticlockwise on the right half
    EXPECT_NEAR(wheel->steeringWheelAngle, out - 30, 1e-2);
}

TEST_F(SteeringTest, LetGoItSpringsBackTwentyDegreesAFrameAndShowsTheSnapAFrameLate) {
    GrabAt(0);
    TurnFingerTo(50);
    EXPECT_NEAR(wheel->steeringWheelAngle, 50, 1e-3);
    Release(OnCircle(50));
    EXPECT_FALSE(wheel->isSteeringWheelPressed());
    EXPECT_NEAR(wheel->steeringWheelAngle, 30, 1e-3);
    EXPECT_NEAR(ImageTurn(), 30, 1e-3);
    Frame();
    EXPECT_NEAR(wheel->steeringWheelAngle, 10, 1e-3);
    EXPECT_NEAR(ImageTurn(), 10, 1e-3);
    Frame();
    EXPECT_EQ(wheel->steeringWheelAngle, 0);
    EXPECT_EQ(wheel->input, 0);
    EXPECT_NEAR(ImageTurn(), 10, 1e-3);  // not turned on the snap frame
    Frame();
    EXPECT_NEAR(ImageTurn(), 0, 1e-3);
}

TEST_F(SteeringTest, FullLockSpringsBackInFourteenFramesWhateverTheFrameRate) {
    wheel->steeringWheelAngle = 270;
    int frames = 0;
    while (wheel->steeringWheelAngle != 0 && frames < 100) {
        rt.RunFrame(frames % 2 ? 1.0 / 20 : 1.0 / 144);
        ++frames;
    }
    EXPECT_EQ(frames, 14);
}

TEST_F(SteeringTest, SwitchedOffWhileHeldItLetsGoAndReadsZeroButKeepsItsAngle) {
    GrabAt(0);
    TurnFingerTo(50);
    wheel->SetEnabled(false);
    EXPECT_EQ(wheel->input, 0);
    EXPECT_FALSE(wheel->isSteeringWheelPressed());
    Move(OnCircle(80));  // the finger goes on; the wheel no longer follows
    EXPECT_NEAR(wheel->steeringWheelAngle, 50, 1e-3);
    wheel->SetEnabled(true);
    Frame();
    EXPECT_NEAR(wheel->steeringWheelAngle, 30, 1e-3);  // springs back from where it was
}

TEST(SteeringInput, IsTheAngleAsAShareOfFullLockInHundredthsRoundedHalfToEven) {
    struct Case {
        float angle, max, input;
    };
    for (const Case& c : {Case{33.75f, 270, 0.12f}, Case{101.25f, 270, 0.38f},
                          Case{-33.75f, 270, -0.12f}, Case{1.35f, 270, 0}, Case{2.7f, 270, 0.01f},
                          Case{270, 270, 1}, Case{-270, 270, -1}, Case{45, 90, 0.5f}}) {
        Steering s;
        s.steeringWheelAngle = c.angle;
        s.steeringWheelMaximumsteerAngle = c.max;
        EXPECT_FLOAT_EQ(s.GetSteeringWheelInput(), c.input) << c.angle << " of " << c.max;
    }
}

}  // namespace
}  // namespace parkade

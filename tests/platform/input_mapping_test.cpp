/*
 * Turns made-up device readings into what the game steers by: window points into pixels counted
 * from the bottom, finger ids into small slots, pad readings into driving controls, and two tilt
 * keys into a gravity vector. FingerSlots and TiltEmulator carry state from call to call, so the
 * order of calls within their tests matters. ShapeGamepad is instead handed the previous reading
 * each time and finds button edges by comparing the two.
 */
#include "engine/platform/input_mapping.h"

#include <gtest/gtest.h>

namespace parkade {
namespace {

TEST(WindowPointToPixels, FlipsYAndScalesForHighDpi) {
    // In the doubled row x is 100 * 1600 / 800 = 200 and y is 1200 - 50 * 1200 / 600 = 1100. With
    // all sizes zero the scale falls back to 1, so y is 0 - 10 = -10.
    struct Case { float x, y; int ww, wh, dw, dh; Vec2 expected; };
    const Case cases[] = {
        {0, 0, 800, 600, 800, 600, {0, 600}},        // top-left point → top of the drawable
        {800, 600, 800, 600, 800, 600, {800, 0}},
        {100, 50, 800, 600, 1600, 1200, {200, 1100}}, // 2× display
        {10, 10, 0, 0, 0, 0, {10, -10}},              // minimised: no division by zero
    };
    for (const Case& c : cases) {
        Vec2 p = WindowPointToPixels(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(FingerSlots, GiveSmallIdsFromOneAndReuseFreedOnes) {
    FingerSlots slots;
    EXPECT_EQ(slots.Press(9001), 1);
    EXPECT_EQ(slots.Press(42), 2);
    EXPECT_EQ(slots.Press(9001), 1) << "a finger keeps its id";
    EXPECT_EQ(slots.Release(9001), 1);
    EXPECT_EQ(slots.Find(9001), 0);
    EXPECT_EQ(slots.Press(7), 1) << "the freed slot is reused";
    EXPECT_EQ(slots.Find(42), 2);
    // Zero can mean "no such finger" for Find and Release because real ids start at one.
    EXPECT_EQ(slots.Release(555), 0);
}

TEST(ShapeGamepad, DeadZonesTriggersAndButtonEdges) {
    GamepadRaw before, now;
    now.connected = true;
    now.leftX = 0.1f;  // inside the dead zone
    now.rightTrigger = 1;
    now.leftTrigger = 0.02f;
    now.a = true;
    GamepadState s = ShapeGamepad(now, before);
    EXPECT_TRUE(s.connected);
    EXPECT_EQ(s.steer, 0);
    EXPECT_FLOAT_EQ(s.gas, 1);
    EXPECT_EQ(s.brake, 0);
    EXPECT_TRUE(s.confirmWentDown);
    EXPECT_FALSE(s.backWentDown);

    before = now;
    now.leftX = -1;
    now.b = true;
    s = ShapeGamepad(now, before);
    EXPECT_FLOAT_EQ(s.steer, -1);
    EXPECT_FALSE(s.confirmWentDown) << "held, not pressed again";
    EXPECT_TRUE(s.backWentDown);

    // What lies past the dead zone is stretched to the full range, so steering starts from 0 with
    // no jump. With a dead zone of 0.15 this gives (0.575 - 0.15) / (1 - 0.15) = 0.5.
    now.leftX = 0.575f;  // half way between the dead zone and the edge
    now.x = true;
    // The same reading passed as both arguments means nothing changed, so what is still true here,
    // such as the handbrake, follows the held button and not its press.
    s = ShapeGamepad(now, now);
    EXPECT_NEAR(s.steer, 0.5f, 1e-4f);
    EXPECT_TRUE(s.handbrake);
    now.dpadRight = true;
    EXPECT_FLOAT_EQ(ShapeGamepad(now, now).steer, 1) << "the d-pad steers fully";

    EXPECT_FALSE(ShapeGamepad(GamepadRaw{}, now).connected);

    // Start and the d-pad: edges on the press, the vertical directions also while held.
    before = now;
    now.start = true;
    now.dpadUp = true;
    s = ShapeGamepad(now, before);
    EXPECT_TRUE(s.startWentDown);
    EXPECT_TRUE(s.upWentDown);
    EXPECT_TRUE(s.upHeld);
    EXPECT_FALSE(s.rightWentDown) << "held since before";
    s = ShapeGamepad(now, now);
    EXPECT_FALSE(s.startWentDown);
    EXPECT_FALSE(s.upWentDown);
    EXPECT_TRUE(s.upHeld);
}

TEST(TiltEmulator, EasesToTheLimitAndBackToLevel) {
    TiltEmulator t;
    Vec3 level = t.Update(false, false, 0.1f);
    EXPECT_FLOAT_EQ(level.x, 0);
    EXPECT_FLOAT_EQ(level.y, -1);
    Vec3 g = t.Update(false, true, 0.1f);  // E: right
    EXPECT_GT(g.x, 0);
    EXPECT_LT(t.Degrees(), TiltEmulator::kMaxDegrees);
    for (int i = 0; i < 10; ++i) g = t.Update(false, true, 0.1f);
    EXPECT_FLOAT_EQ(t.Degrees(), TiltEmulator::kMaxDegrees);
    EXPECT_NEAR(g.Length(), 1, 1e-5f) << "gravity stays 1 g";
    for (int i = 0; i < 10; ++i) g = t.Update(true, false, 0.1f);  // Q: left
    EXPECT_FLOAT_EQ(t.Degrees(), -TiltEmulator::kMaxDegrees);
    EXPECT_LT(g.x, 0);
    // The long step covers far more than the way back from the left limit, so this also shows that
    // easing stops at level and does not overshoot.
    t.Update(true, true, 10);  // both: level
    EXPECT_FLOAT_EQ(t.Degrees(), 0);
}

}  // namespace
}  // namespace parkade

// The window loop's pacing: held to the display, made up after a late frame, woken by input only
// when it drew nothing, and free-running with vsync off.
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace parkade {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, KeepsTheDisplaysBeatWhereTheSwapDoesNotWait) {
    FramePacer pacer({60, true, false});
    const auto t0 = Clock::now();
    const auto i = pacer.interval();
    EXPECT_NEAR(std::chrono::duration<double>(i).count(), 1.0 / 60, 1e-6);
    FramePacer::Wait w = pacer.After(t0, t0 + 5ms, true);
    EXPECT_FALSE(w.wakeOnInput);
    const auto beat = w.until;
    EXPECT_EQ(beat, t0 + 5ms + i) << "the first beat starts from the first frame's end";
    // A frame that ran late is made up by the next one: the beat does not drift.
    w = pacer.After(beat, beat + i + 3ms, true);
    EXPECT_EQ(w.until, beat + i);
    // A frame that drew nothing waits for the same beat, but input may cut it short.
    w = pacer.After(beat + i, beat + i + 1ms, false);
    EXPECT_EQ(w.until, beat + 2 * i);
    EXPECT_TRUE(w.wakeOnInput);
    // Far behind (a stall): the beat starts again from now instead of racing to catch up.
    const auto late = beat + 10 * i;
    w = pacer.After(late, late + 2ms, true);
    EXPECT_EQ(w.until, late + 2ms + i);
}

TEST(FramePacerTest, ASwapThatWaitsPacesDrawnFramesAndVsyncOffRunsThemFree) {
    const auto t0 = Clock::now();
    FramePacer waits({0, true, true});  // rate unknown: 60 Hz
    const auto i = waits.interval();
    EXPECT_EQ(waits.After(t0, t0 + i, true).until, t0 + i * 9 / 10) << "already past: no wait";
    EXPECT_TRUE(waits.After(t0 + i, t0 + i + 1ms, false).wakeOnInput);

    FramePacer free({144, false, false});
    EXPECT_EQ(free.After(t0, t0 + 1ms, true).until, t0 + 1ms);
    FramePacer::Wait idle = free.After(t0 + 1ms, t0 + 2ms, false);
    EXPECT_EQ(idle.until, t0 + 1ms + free.interval()) << "a still picture still sleeps";
    EXPECT_TRUE(idle.wakeOnInput);
}

}  // namespace
}  // namespace parkade

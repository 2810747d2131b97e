// The recorded-run file: what goes in comes out, and no damaged or hostile file is read past its
// end, allocates beyond what it holds, or yields values the game never records.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>

#include "game/replay/run_recording.h"

namespace parkade {
namespace {

RunRecording Sample() {
    RunRecording run;
    run.level = 14;
    run.vehicle = 3;
    run.random = {1, 2, 3, 4};
    run.fixedStep = 0.001f;
    run.ending = RunEnding::Failed;
    run.timeLeft = 12.5f;
    run.health = 0;
    const RecordedFrame a{1.0 / 60, 1, 1, 0};
    const RecordedFrame b{0.0171, 0.05f, 0.05f, RecordedFrame::kForkUp};
    const RecordedStep drive[] = {{1, 0, 0.25f, RecordedStep::kHandbrake}};
    const RecordedStep slow[] = {{0, 1, -1, RecordedStep::kOverride | RecordedStep::kReverse},
                                 {0, 0.5f, 0, 0}};
    for (int i = 0; i < 500; ++i) run.AddFrame(a, drive);
    run.AddFrame(b, slow);
    run.AddFrame(a, {});
    return run;
}

bool Same(const RunRecording& x, const RunRecording& y) {
    if (!(x.level == y.level && x.vehicle == y.vehicle && x.random == y.random &&
          x.fixedStep == y.fixedStep && x.ending == y.ending && x.timeLeft == y.timeLeft &&
          x.health == y.health && x.frames.size() == y.frames.size()))
        return false;
    for (size_t i = 0; i < x.frames.size(); ++i) {
        const RecordedFrame &a = x.frames[i], &b = y.frames[i];
        auto sa = x.StepsOf(a), sb = y.StepsOf(b);
        if (a.seconds != b.seconds || a.frameTimeScale != b.frameTimeScale ||
            a.stepTimeScale != b.stepTimeScale || a.flags != b.flags ||
            !std::equal(sa.begin(), sa.end(), sb.begin(), sb.end()))
            return false;
    }
    return true;
}

TEST(RecordingFile, WhatIsWrittenReadsBackAndEqualFramesAreStoredOnce) {
    const RunRecording run = Sample();
    const std::string bytes = EncodeRecording(run);
    EXPECT_LT(bytes.size(), 200u);  // 502 frames in three runs
    std::string error;
    auto back = DecodeRecording(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(Same(*back, run));
}

TEST(RecordingFile, DamagedOrHostileBytesAreRefusedWithAReason) {
    const std::string good = EncodeRecording(Sample());
    // The run count, then the first run: count, seconds, scales, flags, steps, its one step.
    const size_t runsAt = 8 + 4 + 4 + 4 + 32 + 4 + 1 + 4 + 4;
    auto with = [&](size_t at, auto value) {
        std::string s = good;
        std::memcpy(s.data() + at, &value, sizeof value);
        return s;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a recorded run"},
        {"other file", "PNG\r\n\x1a\n and more", "not a recorded run"},
        {"cut in the header", good.substr(0, 20), "cut short"},
        {"cut in the frames", good.substr(0, good.size() - 5), "cut short"},
        {"a later version", with(8, uint32_t{2}), "recorded by version 2"},
        {"a huge run count", with(runsAt, uint64_t{1} << 60), "cut short"},
        {"a huge frame count", with(runsAt + 8, uint32_t{0xffffffff}), "frame count out of range"},
        {"a zero frame count", with(runsAt + 8, uint32_t{0}), "frame count out of range"},
        {"a frame of NaN seconds", with(runsAt + 8 + 4, double(nan)), "values out of range"},
        {"a step of NaN gas", with(runsAt + 8 + 4 + 8 + 8 + 1 + 2, nan), "values out of range"},
        {"too many steps in a frame", with(runsAt + 8 + 4 + 8 + 8 + 1, uint16_t{1001}),
         "frame count out of range"},
        {"bytes after the end", good + "x", "bytes after the last frame"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeRecording(c.bytes, &error)) << c.name;
        EXPECT_EQ(error, c.why) << c.name;
    }
}

}  // namespace
}  // namespace parkade

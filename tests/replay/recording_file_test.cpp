// The recorded-run file: what goes in comes out, and no damaged or hostile file is read past its
// end, allocates beyond what it holds, or yields values the game never records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/time.h"
#include "engine/data/deflate.h"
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

// A file as the first version of the game wrote it: every run of frames and every step at full
// width.
struct V1Writer {
    std::string out;
    template <typename T>
    void Put(T v) {
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
};
std::string EncodeV1(const RunRecording& run) {
    // The header is the same in every version but for the version number.
    const std::string now = EncodeRecording(run);
    constexpr size_t kHeaderBytes = 8 + 4 + 4 + 4 + 32 + 4 + 1 + 4 + 4;
    V1Writer w{now.substr(0, kHeaderBytes)};
    w.out[8] = 1;
    std::vector<std::pair<uint32_t, size_t>> runs;
    for (size_t i = 0; i < run.frames.size(); ++i) {
        const RecordedFrame &f = run.frames[i];
        if (!runs.empty()) {
            const RecordedFrame& last = run.frames[runs.back().second];
            auto a = run.StepsOf(last), b = run.StepsOf(f);
            if (last.seconds == f.seconds && last.frameTimeScale == f.frameTimeScale &&
                last.stepTimeScale == f.stepTimeScale && last.flags == f.flags &&
                std::equal(a.begin(), a.end(), b.begin(), b.end())) {
                ++runs.back().first;
                continue;
            }
        }
        runs.push_back({1, i});
    }
    w.Put(static_cast<uint64_t>(runs.size()));
    for (const auto& [count, index] : runs) {
        const RecordedFrame& f = run.frames[index];
        w.Put(count);
        w.Put(f.seconds);
        w.Put(f.frameTimeScale);
        w.Put(f.stepTimeScale);
        w.Put(f.flags);
        w.Put(static_cast<uint16_t>(f.stepCount));
        for (const RecordedStep& st : run.StepsOf(f)) {
            w.Put(st.gas);
            w.Put(st.brake);
            w.Put(st.steer);
            w.Put(st.flags);
        }
    }
    w.Put(static_cast<uint64_t>(run.track.size()));
    for (const TrackPoint& p : run.track)
        for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                        p.rotation.z, p.rotation.w})
            w.Put(v);
    return w.out;
}

// A short run as the second version wrote it: two window frames in one run, a raw frame of slow
// motion with the fork going up and two steps of reverse, a frame with no steps, and the track as
// floats.
const char kVersion2File[] =
    "\x50\x4b\x52\x55\x4e\x0d\x0a\x00\x02\x00\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00"
    "\x05\x00\x00\x00\x00\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00\x07\x00\x00\x00"
    "\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x0a\xd7\xa3\x3c\x01\x00\x00\x26"
    "\x42\x50\x00\x00\x00\x03\x23\x01\xd6\xc0\xf2\x0f\x09\x03\x00\x00\x80\x3e\x4c\x11"
    "\x11\x11\x11\x11\x11\x91\x3f\x00\x00\x00\x3f\x00\x00\x00\x3f\x1c\x02\x00\x00\x00"
    "\x3f\x80\x02\xac\xd8\x28\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00"
    "\x00\x40\x00\x00\x40\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x80\x3f\x00\x00\xc0\x3f\x00\x00\x00\x40\x00\x00\x50\x40\x00\x00\x00\x00\x9a\x99"
    "\x19\x3f\x00\x00\x00\x00\xcd\xcc\x4c\x3f";

// Window frames: whole nanoseconds of the steady clock in seconds, as the frame clock gives them.
double WindowFrame(int64_t ns) {
    return std::chrono::duration<double>(std::chrono::nanoseconds(ns)).count();
}

// The same to the bit, -0 included.
template <typename T>
bool Bits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Same(const RunRecording& x, const RunRecording& y) {
    if (!(x.level == y.level && x.vehicle == y.vehicle && x.random == y.random &&
          x.fixedStep == y.fixedStep && x.ending == y.ending && x.timeLeft == y.timeLeft &&
          x.health == y.health && x.frames.size() == y.frames.size()))
        return false;
    for (size_t i = 0; i < x.frames.size(); ++i) {
        const RecordedFrame &a = x.frames[i], &b = y.frames[i];
        auto sa = x.StepsOf(a), sb = y.StepsOf(b);
        auto sameStep = [](const RecordedStep& p, const RecordedStep& q) {
            return Bits(p.gas, q.gas) && Bits(p.brake, q.brake) && Bits(p.steer, q.steer) &&
                   p.flags == q.flags;
        };
        if (!Bits(a.seconds, b.seconds) || !Bits(a.frameTimeScale, b.frameTimeScale) ||
            !Bits(a.stepTimeScale, b.stepTimeScale) || a.flags != b.flags ||
            !std::equal(sa.begin(), sa.end(), sb.begin(), sb.end(), sameStep))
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

// Window frames of every length, steps that change and repeat, -0, raw values, several steps in
// a frame: all of it back to the bit, and files of the first version still read.
TEST(RecordingFile, WindowFramesAndStepsComeBackExactlyAndOldFilesStillRead) {
    RunRecording run = Sample();
    const RecordedStep held[] = {{1, 0, -0.0f, 0}};
    const RecordedStep turning[] = {{0.75f, 0, 0.3f, RecordedStep::kHandbrake},
                                    {0.75f, 0, 0.35f, RecordedStep::kHandbrake},
                                    {1, 0, -1, 0}, {1, 0, -1, 0}};
    for (int64_t i = 0; i < 2000; ++i) {
        RecordedFrame f{WindowFrame(16'000'000 + i * 997 % 1'500'000), 1, 1, 0};
        if (i % 7 == 0) f.flags = RecordedFrame::kForkDown;
        if (i % 11 == 0) run.AddFrame(f, turning);
        else run.AddFrame(f, i % 3 ? std::span<const RecordedStep>(held) : std::span<const RecordedStep>());
    }
    // A key's ramp, as the keyboard steers: a rate times each frame's length, stopping at 1.
    float steer = -0.9f;
    for (int64_t i = 0; i < 300; ++i) {
        const RecordedFrame f{WindowFrame(16'000'000 + i * 7919 % 900'000), 1, 1, 0};
        steer = std::min(steer + 3.0f * static_cast<float>(f.seconds), 1.0f);
        const RecordedStep ramp[] = {{0.5f, 0, steer, 0}};
        run.AddFrame(f, i % 6 == 5 ? std::span<const RecordedStep>() : std::span<const RecordedStep>(ramp));
    }
    run.AddFrame({Time::kMaxFrameTime, 0, 0, 0}, {});  // a frame the clock cut short
    run.AddFrame({WindowFrame(0), 1, 1, 0}, {});
    run.track = {{{1, 2, 3}, {0, 0, 0, 1}}, {{1.5f, 2, 3}, {0, 0.1f, 0, 0.99f}}};
    for (const std::string& bytes : {EncodeRecording(run), EncodeV1(run)}) {
        std::string error;
        auto back = DecodeRecording(bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(Same(*back, run));
        EXPECT_EQ(back->track.size(), 2u);
    }
    // The window's frames are what the first version spent its room on.
    EXPECT_LT(EncodeRecording(run).size() * 4, EncodeV1(run).size());
}

TEST(RecordingFile, AFileOfTheSecondVersionStillReads) {
    std::string error;
    auto run = DecodeRecording(std::string_view(kVersion2File, sizeof kVersion2File - 1), &error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->level, 3);
    EXPECT_EQ(run->ending, RunEnding::Complete);
    EXPECT_EQ(run->health, 80);
    ASSERT_EQ(run->frames.size(), 4u);
    EXPECT_TRUE(Bits(run->frames[1].seconds, WindowFrame(16'666'667)));
    EXPECT_TRUE(Bits(run->frames[3].seconds, WindowFrame(17'000'001)));
    EXPECT_EQ(run->frames[2].seconds, 1.0 / 60);
    EXPECT_EQ(run->frames[2].stepTimeScale, 0.5f);
    EXPECT_EQ(run->frames[2].flags, RecordedFrame::kForkUp);
    const std::vector<RecordedStep> steps(run->steps.begin(), run->steps.end());
    const std::vector<RecordedStep> expected = {{1, 0, 0.25f, RecordedStep::kHandbrake},
                                                {0.5f, 0, -1, RecordedStep::kReverse},
                                                {0.5f, 0, -1, RecordedStep::kReverse}};
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(run->track.size(), 2u);
    EXPECT_EQ(run->track[1].position.z, 3.25f);
    EXPECT_EQ(run->track[1].rotation.y, 0.6f);
}

// Every cut of a file is refused, never read past.
TEST(RecordingFile, EveryShorterCopyOfAFileIsRefused) {
    const std::string good = EncodeRecording(Sample());
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(DecodeRecording(good.substr(0, n), &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(RecordingFile, DamagedOrHostileBytesAreRefusedWithAReason) {
    const std::string good = EncodeV1(Sample());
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
        {"a later version", with(8, uint32_t{4}), "recorded by version 4"},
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

// The coded runs, steps and track: counts and lengths out of range, a varint with no end, a
// repeat or a change of a value that is not there, a track point out of reach or turned by nothing.
TEST(RecordingFile, HostileCodedRunsAndStepsAreRefusedWithAReason) {
    RunRecording one;
    one.random = {1, 2, 3, 4};
    const RecordedStep drive[] = {{1, 0, 0.25f, 0}};
    one.AddFrame({WindowFrame(16'666'667), 1, 1, 0}, drive);
    const std::string good = EncodeRecording(one);
    const size_t runsAt = 8 + 4 + 4 + 4 + 32 + 4 + 1 + 4 + 4;  // the varint count of runs
    const std::string header = good.substr(0, runsAt);
    auto varint = [](uint64_t v) {
        std::string out;
        for (; v >= 0x80; v >>= 7) out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        return out + static_cast<char>(v);
    };
    // The header, then the sizes of the coded frames and track and of their deflated form.
    auto packed = [&](const std::string& body) {
        const std::string p = Deflate(body);
        return header + varint(body.size()) + varint(p.size()) + p;
    };
    auto file = [&](const std::string& runs, std::string track = std::string(1, '\0')) {
        return packed(runs + track);
    };
    const std::string oneFrame = std::string("\x01\x01\x02", 3) + std::string(1, '\0');
    auto track = [&](const std::string& points) { return file(std::string(1, '\0'), points); };
    const std::string noWhere(6, '\0');
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string nanSeconds("\x01\x02", 2);  // one run, one frame of a double length, no steps
    nanSeconds.append(reinterpret_cast<const char*>(&nan), 8);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"the file as written", good, ""},
        {"a track point as written", track(std::string("\x01\x00\x00\x00\x00\x00\x00\x80\x80\x02", 10)), ""},
        {"a huge run count", file("\xff\xff\xff\xff\x0f"), "cut short"},
        {"a varint with no end", file(std::string(11, '\xff')), "cut short"},
        {"a huge frame count", file("\x01\x05\xff\xff\xff\xff\x0f\x01"), "frame count out of range"},
        {"too long a frame", file("\x01\x01\x80\x90\xbc\xfd\x02"), "values out of range"},
        {"a frame shorter than nothing", file("\x01\x01\x01"), "values out of range"},
        {"a frame of NaN seconds", file(nanSeconds), "values out of range"},
        {"a length like none before", file(std::string("\x01\x00", 2)), "values out of range"},
        {"an unknown kind of length", file("\x01\x03"), "values out of range"},
        {"too many steps", file(std::string("\x01\xc1\x02\xea\x07") + std::string(1002, '\x80')),
         "frame count out of range"},
        {"a repeat with no step before", file("\x01\x41\x02\x80"), "values out of range"},
        {"a value like none before", file(std::string("\x01\x41\x02\x18\x00", 5)), "values out of range"},
        {"a ramp with one step before",
         file(std::string("\x02\x41\x02\x20\x00\x00\x00\x00\x3f\x41\x00\x30\x00\x00", 14)),
         "values out of range"},
        {"an unknown gas kind", file(std::string("\x01\x41\x02\x38\x00", 5)), "values out of range"},
        {"an unknown steer kind", file(std::string("\x01\x41\x02\x00\x30", 5)), "values out of range"},
        {"a gas of 2", file(std::string("\x01\x41\x02\x20\x00\x00\x00\x00\x40", 9)),
         "values out of range"},
        {"a gas changed past its range",
         file(std::string("\x01\x81\x02\x20\x00\x00\x00\x00\x3f\x28\x00\x80\x80\x80\x80\x08", 16)),
         "values out of range"},
        {"a huge track", track("\xff\xff\xff\xff\x0f"), "cut short"},
        {"a track point out of reach", track("\x01\x80\xd0\xac\xf3\x0e" + noWhere), "values out of range"},
        {"a track turn past one", track(std::string("\x01\x00\x00\x00\x82\x80\x02\x00\x00\x00", 10)),
         "values out of range"},
        {"a track turned by nothing", track(std::string("\x01\x00", 2) + noWhere), "values out of range"},
        {"bytes after the track", file(oneFrame + "x"), "bytes after the last frame"},
        {"packed bytes that do not unpack", header + varint(4) + varint(4) + "junk", "damaged"},
        {"packed bytes unpacking to more than said",
         header + varint(3) + varint(Deflate(oneFrame).size()) + Deflate(oneFrame), "damaged"},
        {"packed bytes unpacking to less than said",
         header + varint(5) + varint(Deflate(oneFrame).size()) + Deflate(oneFrame), "damaged"},
        {"more unpacked than deflate can make", header + varint(1u << 20) + varint(4) + "junk",
         "frame count out of range"},
        {"fewer packed bytes than said", header + varint(4) + varint(9) + "junk", "cut short"},
        {"bytes after the packed ones", file(oneFrame) + "x", "bytes after the last frame"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool read = DecodeRecording(c.bytes, &error).has_value();
        EXPECT_EQ(read, std::string(c.why).empty()) << c.name;
        EXPECT_EQ(error, c.why) << c.name;
    }
}

}  // namespace
}  // namespace parkade

// The clock: frame time cut at 1/3 s of real time and scaled by the time scale, unscaled time,
// and how many fixed steps each frame runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "tests/core/runtime_fixture.h"

using namespace parkade;
using parkade::testing::RuntimeFixture;

namespace {

// Counts fixed steps per frame and what deltaTime reads inside them; may change the fixed step
// from inside one, as a script may.
class StepCounter : public Component {
public:
    static constexpr std::string_view kTypeName = "StepCounter";
    int steps = 0;
    float seenDelta = 0;
    bool sawFixedFlag = true;
    float switchTo = 0;  // fixed step to set at the first fixed step, 0: none
    void FixedStep() override {
        ++steps;
        seenDelta = runtime().time().deltaTime;
        sawFixedFlag = sawFixedFlag && runtime().time().inFixedStep;
        if (switchTo > 0) {
            runtime().SetFixedDeltaTime(switchTo);
            switchTo = 0;
        }
    }
};

class Pauser : public Component {
public:
    static constexpr std::string_view kTypeName = "Pauser";
    void FixedStep() override { runtime().SetTimeScale(0); }
};

// A runtime of its own per case, so that each starts with an empty fixed-step accumulator.
struct Clocked {
    Runtime rt;
    StepCounter* counter = nullptr;
    explicit Clocked(float fixedStep, float timeScale = 1) {
        rt.scenes().Add("Clock", BuiltScene([this](Scene& s) {
                            counter = &s.CreateObject("Clock").AddComponent<StepCounter>();
                        }));
        EXPECT_TRUE(rt.LoadSceneNow("Clock"));
        rt.SetTimeScale(0);  // the counter's first frame, with no time to step
        rt.RunFrame(1.0 / 60);
        rt.SetTimeScale(timeScale);
        rt.SetFixedDeltaTime(fixedStep);
    }
    int StepsOfFrame(double dt) {
        counter->steps = 0;
        rt.RunFrame(dt);
        return counter->steps;
    }
};

struct ClockTest : RuntimeFixture {
    ClockTest() {
        Load([](Scene& s) { s.CreateObject("A"); });
    }
};

TEST_F(ClockTest, FrameTimeIsCutScaledAndSummed) {
    struct Case {
        double real;
        float timeScale;
        float delta, unscaled;
    };
    const Case cases[] = {
        {1.0 / 60, 1, 1.0f / 60, 1.0f / 60},
        {1.0 / 60, 0.05f, 1.0f / 60 * 0.05f, 1.0f / 60},
        {1.0 / 60, 0, 0, 1.0f / 60},
        {0.25, 2, 0.5f, 0.25f},
        {2.0, 1, 1.0f / 3, 1.0f / 3},  // a long stall counts as 1/3 s
        {2.0, 0.5f, 1.0f / 6, 1.0f / 3},
        {-1.0, 1, 0, 0},  // a clock that went backwards adds nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.real << " s at scale " << c.timeScale);
        rt.SetTimeScale(c.timeScale);
        const double time = rt.time().time, unscaled = rt.time().unscaledTime;
        const uint64_t frame = rt.time().frameCount;
        rt.RunFrame(c.real);
        EXPECT_FLOAT_EQ(rt.time().deltaTime, c.delta);
        EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime, c.unscaled);
        EXPECT_NEAR(rt.time().time - time, c.delta, 1e-7);
        EXPECT_NEAR(rt.time().unscaledTime - unscaled, c.unscaled, 1e-7);
        EXPECT_EQ(rt.time().frameCount, frame + 1);
    }
    rt.SetTimeScale(-3);  // no running backwards
    EXPECT_EQ(rt.time().timeScale, 0.0f);
}

TEST(FixedSteps, CountPerFrame) {
    struct Case {
        const char* name;
        double frame;  // real seconds
        float step;
        float timeScale;
        std::vector<int> steps;  // per frame, from an empty accumulator
    };
    std::vector<int> slowMotion(23, 0);
    slowMotion.push_back(1);  // 24 frames of 1/1200 s make one step of 0.02 s
    const Case cases[] = {
        {"60 fps, 50 Hz", 1.0 / 60, 0.02f, 1, {0, 1, 1, 1, 1, 1, 0, 1}},
        {"30 fps, 50 Hz", 1.0 / 30, 0.02f, 1, {1, 2, 2, 1, 2}},
        {"10 fps, 50 Hz", 0.1, 0.02f, 1, {5, 5, 5}},
        {"60 fps, 100 Hz", 1.0 / 60, 0.01f, 1, {1, 2, 2, 1}},
        {"a stall is cut to 1/3 s", 5.0, 0.02f, 1, {16, 17, 17}},
        {"double speed", 1.0 / 60, 0.02f, 2, {1, 2, 2, 1, 2}},
        {"slow motion", 1.0 / 60, 0.02f, 0.05f, slowMotion},
        {"paused", 1.0 / 60, 0.02f, 0, {0, 0, 0, 0}},
        {"a far-behind frame is capped", 1.0 / 3, 0.0001f, 1, {1000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clocked clock(c.step, c.timeScale);
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) got.push_back(clock.StepsOfFrame(c.frame));
        EXPECT_EQ(got, c.steps);
    }
}

// What drawing reads to place bodies between their last two steps: the remainder left after
// the frame's steps, as a fraction of the step, always in [0, 1).
TEST(FixedSteps, AlphaIsTheRemainderAfterTheFramesSteps) {
    struct Row {
        double frame;
        int steps;
        double alpha;
    };
    // 60 frames a second against 50 steps: the remainder walks down by a sixth of a step a
    // frame, and the sixth frame lands on a step exactly.
    const Row rows[] = {
        {1.0 / 60, 0, 5.0 / 6}, {1.0 / 60, 1, 4.0 / 6}, {1.0 / 60, 1, 3.0 / 6},
        {1.0 / 60, 1, 2.0 / 6}, {1.0 / 60, 1, 1.0 / 6}, {1.0 / 60, 1, 0},
        {1.0 / 60, 0, 5.0 / 6}, {0.05, 3, 1.0 / 3},  // 0.0167 + 0.05 is 3 1/3 steps
        {0, 0, 1.0 / 3},                             // no time, no change
    };
    Clocked clock(0.02f);
    EXPECT_EQ(clock.rt.FixedStepAlpha(), 0);
    int frame = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "frame " << ++frame);
        EXPECT_EQ(clock.StepsOfFrame(r.frame), r.steps);
        double a = clock.rt.FixedStepAlpha();
        EXPECT_NEAR(a, r.alpha, 1e-4);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 1);
    }
    clock.rt.SetTimeScale(0);  // paused: the drawing holds still
    clock.StepsOfFrame(1.0 / 60);
    EXPECT_NEAR(clock.rt.FixedStepAlpha(), 0.3333, 1e-4);
    clock.rt.SetTimeScale(1);
    // A script shortening the step after the frame's steps (slow motion): the fraction stays
    // below one until the next frame steps through the backlog.
    clock.rt.SetFixedDeltaTime(0.001f);
    EXPECT_LT(clock.rt.FixedStepAlpha(), 1);
    EXPECT_EQ(clock.StepsOfFrame(1.0 / 60), 23);  // 0.0067 left + 0.0167
    EXPECT_NEAR(clock.rt.FixedStepAlpha(), 0.3333, 1e-3);
}

TEST(FixedSteps, SeeTheStepAsDeltaTimeAndRestoreTheFrameTimeAfter) {
    Clocked clock(0.02f);
    clock.StepsOfFrame(0.1);
    EXPECT_FLOAT_EQ(clock.counter->seenDelta, 0.02f);
    EXPECT_TRUE(clock.counter->sawFixedFlag);
    EXPECT_FLOAT_EQ(clock.rt.time().deltaTime, 0.1f);
    EXPECT_FALSE(clock.rt.time().inFixedStep);
}

TEST(FixedSteps, StepChangedByAScriptMidFrameAppliesToTheRestOfThatFrame) {
    Clocked clock(0.005f);
    clock.counter->switchTo = 0.001f;
    // One step of 0.005 s, then the remaining 0.0117 s in steps of 0.001 s.
    EXPECT_EQ(clock.StepsOfFrame(1.0 / 60), 12);
    EXPECT_FLOAT_EQ(clock.rt.time().fixedDeltaTime, 0.001f);
    EXPECT_EQ(clock.StepsOfFrame(1.0 / 60), 17);  // 0.0007 left over + 0.0167
}

TEST(FixedSteps, PausingInsideAStepEndsThatFramesSteps) {
    Clocked clock(0.02f);
    StepCounter& c = *clock.counter;
    c.object().AddComponent<Pauser>();
    clock.rt.RunFrame(1.0 / 60);  // the pauser's first frame; no step due yet
    c.steps = 0;
    clock.rt.RunFrame(0.2);
    EXPECT_EQ(c.steps, 1);
    EXPECT_EQ(clock.StepsOfFrame(0.2), 0);
}

TEST(FrameClockTest, FixedInHeadlessRunsRealInTheWindow) {
    FrameClock fixed = FrameClock::Fixed(1.0 / 60);
    EXPECT_TRUE(fixed.IsFixed());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fixed.Tick(), 1.0 / 60);
    FrameClock real = FrameClock::Real();
    EXPECT_FALSE(real.IsFixed());
    EXPECT_EQ(real.Tick(), 0.0);  // no previous frame
    EXPECT_GE(real.Tick(), 0.0);
}


// Window frames come in whole quarter milliseconds, and what each leaves over goes into the next:
// after any number of frames the game's clock is less than a tick behind the real one.
TEST(FrameClockTest, WindowFramesAreWholeTicksAndNeverDrift) {
    auto now = std::chrono::steady_clock::time_point{};
    FrameClock clock = FrameClock::Real([&now] { return now; });
    EXPECT_EQ(clock.Tick(), 0.0);
    const double tick = std::chrono::duration<double>(FrameClock::kTick).count();
    double total = 0;
    uint64_t jitter = 99;
    for (int i = 0; i < 1000; ++i) {
        jitter = jitter * 6364136223846793005u + 1442695040888963407u;
        now += std::chrono::nanoseconds(16'000'000 + static_cast<int64_t>(jitter >> 44));
        const double dt = clock.Tick();
        EXPECT_NEAR(dt / tick, std::round(dt / tick), 1e-6) << "frame " << i;
        total += dt;
        const double real = std::chrono::duration<double>(now.time_since_epoch()).count();
        ASSERT_GE(real - total, -1e-9) << "frame " << i;
        ASSERT_LT(real - total, tick) << "frame " << i;
    }
}

}  // namespace

// The step clock alone, driven with made-up frame times: how many fixed steps each frame runs,
// what is left for the next, and what scripts changing the clock inside a step do to the rest.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/step_clock.h"

using namespace parkade;

namespace {

// Runs a frame the way the runtime does; `inStep` is called inside each step with its index.
template <class F>
int Frame(StepClock& clock, double real, F inStep) {
    clock.BeginFrame(real);
    clock.TakeSteps();
    int ran = 0;
    while (clock.stepsDue() > 0) {
        clock.BeginStep();
        inStep(ran++);
        clock.EndStep();
    }
    return ran;
}
int Frame(StepClock& clock, double real) {
    return Frame(clock, real, [](int) {});
}

TEST(StepClock, CountsStepsAndKeepsTheRestForTheNextFrame) {
    struct Row {
        double real;
        float scale;
        int steps;
        double backlog;
    };
    // Steps of 0.02 s. A sixtieth of a second is five sixths of a step.
    const Row rows[] = {
        {1.0 / 60, 1, 0, 1.0 / 60},
        {1.0 / 60, 1, 1, 2.0 / 60 - 0.02},
        {0, 1, 0, 2.0 / 60 - 0.02},               // no time, no step
        {-0.5, 1, 0, 2.0 / 60 - 0.02},            // a clock running backwards adds nothing
        {1.0 / 60, 0, 0, 2.0 / 60 - 0.02},        // paused: the rest waits
        {2.0, 1, 17, 2.0 / 60 - 0.02 + 1.0 / 3 - 17 * 0.02},  // a stall counts as 1/3 s
        {1.0 / 60, 3, 2, 2.0 / 60 - 0.02 + 1.0 / 3 - 17 * 0.02 + 0.05 - 0.04},
    };
    StepClock clock;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
        clock.SetTimeScale(rows[i].scale);
        EXPECT_EQ(Frame(clock, rows[i].real), rows[i].steps);
        EXPECT_NEAR(clock.backlog(), rows[i].backlog, 1e-6);
        EXPECT_NEAR(clock.Alpha(), rows[i].backlog / 0.02, 1e-4);
    }
    EXPECT_EQ(clock.time().frameCount, std::size(rows));
}

TEST(StepClock, AFrameFarBehindRunsTheCapAndDropsItsBacklog) {
    StepClock clock;
    clock.SetFixedStep(0.0001f);
    EXPECT_EQ(Frame(clock, 1.0 / 3), StepClock::kMaxStepsPerFrame);
    EXPECT_EQ(clock.backlog(), 0);
    EXPECT_EQ(clock.Alpha(), 0);
    // The next frame starts from nothing: 166 2/3 steps.
    EXPECT_EQ(Frame(clock, 1.0 / 60), 166);
}

TEST(StepClock, ChangesInsideAStepApplyToTheRestOfThatFrame) {
    struct Case {
        const char* name;
        double frame;
        void (*change)(StepClock&, int step);
        int steps;
        double backlog;
    };
    const Case cases[] = {
        {"a shorter step: the rest of the frame in short steps", 0.1,
         [](StepClock& c, int i) { if (i == 0) c.SetFixedStep(0.003f); }, 1 + 26, 0.002},
        {"a step so short that the frame reaches the cap, counted over the whole frame", 0.3,
         [](StepClock& c, int i) { if (i == 0) c.SetFixedStep(0.0001f); },
         StepClock::kMaxStepsPerFrame, 0},
        {"paused: the steps end, the rest waits", 0.1,
         [](StepClock& c, int i) { if (i == 1) c.SetTimeScale(0); }, 2, 0.1 - 0.04},
        {"paused and resumed in the same step: nothing changes", 0.1,
         [](StepClock& c, int) { c.SetTimeScale(0); c.SetTimeScale(1); }, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepClock clock;
        EXPECT_EQ(Frame(clock, c.frame, [&](int i) { c.change(clock, i); }), c.steps);
        EXPECT_NEAR(clock.backlog(), c.backlog, 1e-6);
        EXPECT_FALSE(clock.time().inFixedStep);
        EXPECT_FLOAT_EQ(clock.time().deltaTime, static_cast<float>(c.frame));
    }
}

TEST(StepClock, AStepReadsAsTheFramesDeltaTimeWhileItRuns) {
    StepClock clock;
    std::vector<float> seen;
    Frame(clock, 0.05, [&](int) {
        EXPECT_TRUE(clock.time().inFixedStep);
        seen.push_back(clock.time().deltaTime);
    });
    EXPECT_EQ(seen, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_FLOAT_EQ(clock.time().deltaTime, 0.05f);
}

TEST(StepClock, AScaleSetBetweenTheFramesStartAndItsStepsCountsNoStepsButKeepsTheFrameTime) {
    // The runtime's first-frame calls run between the two: a script pausing there stops the
    // frame's steps, and the frame's time was already counted.
    StepClock clock;
    clock.BeginFrame(0.1);
    clock.SetTimeScale(0);
    EXPECT_EQ(clock.TakeSteps(), 0);
    EXPECT_EQ(clock.backlog(), 0);
    EXPECT_NEAR(clock.time().time, 0.1, 1e-7);
}

}  // namespace

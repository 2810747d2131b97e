// Scheduled calls: once and repeating on game time, cancelling, and the rule that they belong to
// their component (they run while its object is off and end only when cancelled or destroyed).
#include <gtest/gtest.h>

#include "tests/core/runtime_fixture.h"

using namespace parkade;
using parkade::testing::RuntimeFixture;

namespace {

// Schedules calls on a component one level below the root, steps the runtime by a known frame
// length and counts what ran. Delays are measured in game time, so the time scale stretches or
// shrinks them. Caller records how often and at what game time it was hit. The parent and child
// pair lets the tests switch off or destroy either the component's own object or the one above it.
class Caller : public Component {
public:
    static constexpr std::string_view kTypeName = "Caller";
    int calls = 0;
    std::vector<double> at;  // game time of each call
    void Hit() {
        ++calls;
        at.push_back(runtime().time().time);
    }
};

struct ScheduleTest : RuntimeFixture {
    SceneObject* root = nullptr;
    Caller* caller = nullptr;
    ScheduleTest() {
        // The builder captures the fixture and runs again on every load of "Test", so both
        // pointers then refer to the new objects. The table test that reloads the scene depends on
        // this.
        Load([this](Scene& s) {
            root = &s.CreateObject("Root");
            caller = &root->AddChild("Child").AddComponent<Caller>();
        });
    }
};

TEST_F(ScheduleTest, OnceRunsOnTheFirstFrameAtWhichItsDelayHasPassed) {
    struct Case {
        float timeScale;
        double delay;
        int frame;  // of 1/60 s real time on which it runs
    };
    // Frames are the delay divided by the scale, times 60, rounded up: 0.11 s gives 6.6, so 7, and
    // 0.1 s at half speed gives 12. A delay of 0 still waits for the next frame.
    const Case cases[] = {
        {1, 0.1, 6}, {1, 0.11, 7}, {1, 0, 1}, {0.5f, 0.1, 12}, {0.05f, 0.1, 120}, {2, 0.1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", delay " << c.delay);
        rt.SetTimeScale(c.timeScale);
        caller->calls = 0;
        caller->Schedule(c.delay, &Caller::Hit);
        EXPECT_EQ(FramesUntil([&] { return caller->calls > 0; }, 1000), c.frame);
        // Runs on well past the due time to show that the call does not repeat.
        Frames(100);
        EXPECT_EQ(caller->calls, 1);
        EXPECT_FALSE(caller->HasScheduled());
    }
}

TEST_F(ScheduleTest, RepeatingRunsAfterItsDelayThenEveryInterval) {
    caller->ScheduleRepeating(0.5, 1.0, [this] { caller->Hit(); });
    // No frame runs between scheduling and this reading, so it is the time the delays count from.
    const double start = rt.time().time;
    Frames(4, 0.25);  // 1 s
    ASSERT_EQ(caller->calls, 1);
    Frames(36, 0.25);  // 10 s in all: calls at 0.5, 1.5, ... 9.5
    EXPECT_EQ(caller->calls, 10);
    // Steps of 0.25 s hit 0.5 and every later due time exactly, so the recorded times can be
    // compared without a tolerance for late frames.
    EXPECT_DOUBLE_EQ(caller->at[0] - start, 0.5);
    EXPECT_DOUBLE_EQ(caller->at[9] - start, 9.5);
    EXPECT_TRUE(caller->HasScheduled());
}

TEST_F(ScheduleTest, CallsDueInOneFrameRunInOrderOfTheirDueTime) {
    std::vector<int> order;
    caller->Schedule(0.3, [&] { order.push_back(3); });
    caller->Schedule(0.1, [&] { order.push_back(1); });
    caller->Schedule(0.2, [&] { order.push_back(2); });
    caller->Schedule(0.1, [&] { order.push_back(11); });  // same time: order of scheduling
    // One long frame of about 0.333 s passes all four due times together; normal frames would
    // spread them out and sort them by themselves.
    Frames(1, 1.0 / 3);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2, 3}));
}

TEST_F(ScheduleTest, CancelEndsEveryCallOfTheComponentOnly) {
    auto& other = root->AddComponent<Caller>();
    caller->Schedule(0.1, &Caller::Hit);
    // With no delay this one runs in the first frame, while the single call at 0.1 s is still
    // pending when both are cancelled.
    caller->ScheduleRepeating(0, 0.1, [this] { caller->Hit(); });
    other.Schedule(0.1, &Caller::Hit);
    Frames(1);
    EXPECT_EQ(caller->calls, 1);  // the repeating call's first run
    caller->CancelScheduled();
    EXPECT_FALSE(caller->HasScheduled());
    EXPECT_TRUE(other.HasScheduled());
    Frames(60);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(ScheduleTest, RepeatingCallMayCancelItself) {
    caller->ScheduleRepeating(0, 0.1, [this] {
        caller->Hit();
        // Cancels from inside the running call, which must not be queued again afterwards. The 120
        // frames are 2 s, long enough for many more calls.
        if (caller->calls == 3) caller->CancelScheduled();
    });
    Frames(120);
    EXPECT_EQ(caller->calls, 3);
    EXPECT_EQ(rt.scheduledCallCount(), 0u);
}

TEST_F(ScheduleTest, CallsRunWhileTheObjectIsOffAndEndWhenDestroyed) {
    struct Case {
        const char* name;
        void (*act)(ScheduleTest&);
        int callsAfterOneSecond;  // a call every 0.1 s, the first 0.1 s after scheduling
    };
    const Case cases[] = {
        {"object switched off", [](ScheduleTest& t) { t.caller->object().SetActive(false); }, 10},
        {"parent switched off", [](ScheduleTest& t) { t.root->SetActive(false); }, 10},
        {"component disabled", [](ScheduleTest& t) { t.caller->SetEnabled(false); }, 10},
        {"object destroyed", [](ScheduleTest& t) { t.rt.Destroy(t.caller->object()); }, 0},
        {"parent destroyed", [](ScheduleTest& t) { t.rt.Destroy(*t.root); }, 0},
        {"component destroyed", [](ScheduleTest& t) { t.rt.Destroy(*t.caller); }, 0},
        {"scene switched", [](ScheduleTest& t) { t.rt.LoadSceneNow("Test"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case undoes the previous one. It also ends a repeating call left
        // over from that case, which still refers to a counter that has gone out of scope.
        ASSERT_TRUE(rt.LoadSceneNow("Test"));
        int calls = 0;
        caller->ScheduleRepeating(0.1, 0.1, [&calls] { ++calls; });
        c.act(*this);
        Frames(1);  // the end of the frame takes the destroyed away
        // The first call is due at 0.1 s, after this frame. The next 60 frames reach about 1.017
        // s, which covers the ten calls from 0.1 to 1.0.
        calls = 0;
        Frames(60);
        EXPECT_EQ(calls, c.callsAfterOneSecond);
        // A call that survives stays queued as one entry; after destruction the runtime must hold
        // none.
        EXPECT_EQ(rt.scheduledCallCount(), c.callsAfterOneSecond ? 1u : 0u);
    }
}

TEST_F(ScheduleTest, NothingRunsAtTimeScaleZero) {
    caller->Schedule(0.1, &Caller::Hit);
    caller->ScheduleRepeating(0.05, 0.05, [this] { caller->Hit(); });
    rt.SetTimeScale(0);
    // Ten seconds of real time add no game time, so both calls keep their full delay for later.
    Frames(600);
    EXPECT_EQ(caller->calls, 0);
    rt.SetTimeScale(1);
    Frames(6);  // 0.1 s: the repeating call at 0.05 and 0.1, the once call at 0.1
    EXPECT_EQ(caller->calls, 3);
}

}  // namespace

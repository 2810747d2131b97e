// Resumable sequences: waits on game time, the first step at once, stopping, and the objects'
// switch-off and destroy rules.
#include <gtest/gtest.h>

#include "tests/core/runtime_fixture.h"

using namespace parkade;
using parkade::testing::RuntimeFixture;

namespace {

// Counts the coroutine frames alive, so a test sees that a stopped sequence is really freed.
int gLiveFrames = 0;
struct FrameGuard {
    FrameGuard() { ++gLiveFrames; }
    ~FrameGuard() { --gLiveFrames; }
};

class Stepper : public Component {
public:
    static constexpr std::string_view kTypeName = "Stepper";
    int steps = 0;
    bool finished = false;

    Sequence Waits(int count, double seconds) {
        FrameGuard guard;
        for (int i = 0; i < count; ++i) {
            co_await WaitSeconds{seconds};
            ++steps;
        }
        finished = true;
    }
    Sequence Frames(int count) {
        FrameGuard guard;
        ++steps;  // the first step, before any wait
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            ++steps;
        }
        finished = true;
    }
    // Stops every sequence of this component, itself included, at its third step.
    Sequence StopsItself() {
        FrameGuard guard;
        for (;;) {
            if (++steps == 3) StopAllSequences();
            co_await NextFrame{};
        }
    }
};

struct SequenceTest : RuntimeFixture {
    SceneObject* root = nullptr;
    Stepper* stepper = nullptr;
    SequenceTest() {
        Load([this](Scene& s) {
            root = &s.CreateObject("Root");
            stepper = &root->AddChild("Child").AddComponent<Stepper>();
        });
    }
    ~SequenceTest() override {
        EXPECT_EQ(static_cast<size_t>(gLiveFrames), rt.liveSequenceCount());
    }
};

TEST_F(SequenceTest, WaitEndsOnTheFirstFrameAtWhichItsGameTimeHasPassed) {
    struct Case {
        float timeScale;
        double frameSeconds;  // real
        int waits;
        double seconds;  // each wait
        int frames;      // until the last wait ends
    };
    const Case cases[] = {
        {1, 1.0 / 60, 1, 0.03, 2},       // 0.0167 is not enough, 0.0333 is
        {1, 1.0 / 60, 101, 0.03, 202},   // 101 waits of two frames: about 3.4 s
        {1, 1.0 / 60, 1, 0.05, 3},       // exactly three frames' worth
        {1, 1.0 / 60, 1, 0.0, 1},        // a zero wait still yields to the next frame
        {1, 1.0, 1, 1.0, 3},             // frames are cut to 1/3 s
        {0.05f, 1.0 / 60, 1, 0.03, 36},  // slow motion stretches the wait twenty times
        {0.05f, 1.0 / 60, 101, 0.03, 3636},
        {2, 1.0 / 60, 1, 0.1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << c.timeScale << ", " << c.waits << " x " << c.seconds << " s");
        rt.SetTimeScale(c.timeScale);
        stepper->steps = 0;
        stepper->finished = false;
        stepper->StartSequence(stepper->Waits(c.waits, c.seconds));
        const double start = rt.time().time;
        EXPECT_EQ(FramesUntil([&] { return stepper->finished; }, 10000, c.frameSeconds), c.frames);
        EXPECT_GE(rt.time().time - start + 1e-9, c.waits * c.seconds);
    }
    // 101 waits of 0.03 s at 60 frames a second take 202 frames: 3.37 s of game time.
    rt.SetTimeScale(1);
    const double start = rt.time().time;
    stepper->StartSequence(stepper->Waits(101, 0.03));
    Frames(202);
    EXPECT_NEAR(rt.time().time - start, 3.37, 0.01);
}

TEST_F(SequenceTest, WaitStandsStillAtTimeScaleZero) {
    stepper->StartSequence(stepper->Waits(1, 0.03));
    rt.SetTimeScale(0);
    Frames(1000);
    EXPECT_FALSE(stepper->finished);
    rt.SetTimeScale(1);
    EXPECT_EQ(FramesUntil([&] { return stepper->finished; }, 100), 2);
}

TEST_F(SequenceTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    stepper->StartSequence(stepper->Frames(3));
    EXPECT_EQ(stepper->steps, 1);  // before StartSequence returned
    for (int expected = 2; expected <= 4; ++expected) {
        Frames(1);
        EXPECT_EQ(stepper->steps, expected);
    }
    EXPECT_TRUE(stepper->finished);
    EXPECT_EQ(rt.liveSequenceCount(), 0u);
}

TEST_F(SequenceTest, StopOneOrAll) {
    auto& other = root->AddComponent<Stepper>();
    SequenceId a = stepper->StartSequence(stepper->Frames(100));
    stepper->StartSequence(stepper->Frames(100));
    other.StartSequence(other.Frames(100));
    EXPECT_NE(a, 0u);
    EXPECT_EQ(rt.liveSequenceCount(), 3u);

    stepper->StopSequence(a);
    Frames(1);
    EXPECT_EQ(stepper->steps, 2 + 1);  // two first steps, one more for the survivor
    EXPECT_EQ(rt.liveSequenceCount(), 2u);

    stepper->StopAllSequences();  // only this component's
    Frames(1);
    EXPECT_EQ(stepper->steps, 3);
    EXPECT_EQ(other.steps, 3);
    EXPECT_EQ(rt.liveSequenceCount(), 1u);
}

TEST_F(SequenceTest, SequenceThatStopsItselfIsNeverResumedAgain) {
    stepper->StartSequence(stepper->StopsItself());
    Frames(10);
    EXPECT_EQ(stepper->steps, 3);
    EXPECT_EQ(rt.liveSequenceCount(), 0u);
    EXPECT_EQ(gLiveFrames, 0);
}

TEST_F(SequenceTest, SwitchOffAndDestroyStopSequencesButDisablingTheComponentDoesNot) {
    struct Case {
        const char* name;
        void (*act)(SequenceTest&);
        bool keepsRunning;
    };
    const Case cases[] = {
        {"component disabled", [](SequenceTest& t) { t.stepper->SetEnabled(false); }, true},
        {"object switched off", [](SequenceTest& t) { t.stepper->object().SetActive(false); },
         false},
        {"parent switched off", [](SequenceTest& t) { t.root->SetActive(false); }, false},
        {"object destroyed", [](SequenceTest& t) { t.rt.Destroy(t.stepper->object()); }, false},
        {"component destroyed", [](SequenceTest& t) { t.rt.Destroy(*t.stepper); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rt.LoadSceneNow("Test"));  // a fresh scene per case
        stepper->StartSequence(stepper->Frames(100));
        Frames(1);
        c.act(*this);
        Frames(3);
        if (c.keepsRunning) {
            EXPECT_EQ(stepper->steps, 5);
            EXPECT_EQ(rt.liveSequenceCount(), 1u);
        } else {
            EXPECT_EQ(rt.liveSequenceCount(), 0u);
            EXPECT_EQ(gLiveFrames, 0);
        }
    }
}

TEST_F(SequenceTest, SwitchingBackOnDoesNotResumeAndInactiveObjectsStartNone) {
    auto sink = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(sink);
    stepper->StartSequence(stepper->Frames(100));
    root->SetActive(false);
    EXPECT_EQ(stepper->StartSequence(stepper->Frames(100)), 0u);  // refused while off
    EXPECT_EQ(sink->lines.size(), 1u);
    root->SetActive(true);
    Frames(5);
    EXPECT_EQ(stepper->steps, 1);
    EXPECT_EQ(rt.liveSequenceCount(), 0u);
}

TEST_F(SequenceTest, SceneSwitchFreesTheOldScenesSequencesAndKeepsTheSurvivors) {
    auto& kept = rt.activeScene()->CreateObject("Kept").AddComponent<Stepper>();
    rt.KeepAcrossLoads(kept.object());
    kept.StartSequence(kept.Frames(100));
    stepper->StartSequence(stepper->Frames(100));
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    EXPECT_EQ(rt.liveSequenceCount(), 1u);
    EXPECT_EQ(gLiveFrames, 1);
    Frames(2);
    EXPECT_EQ(kept.steps, 3);
}

}  // namespace

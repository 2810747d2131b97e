// The tween service on the real runtime: timing on game time, easing, back and forth, delay,
// completion, replacement and the end of tweens whose object is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_service.h"

using namespace parkade;

namespace {

// Frame length in real seconds. Tests that compare exact fractions of a tween step by 0.25 s
// instead, because quarters add up in binary without rounding and 1/60 does not.
constexpr double kFrame = 1.0 / 60;

// Records the value the tweened property has when AfterFrame runs (frame step 8).
class ScaleWatcher : public Component {
public:
    static constexpr std::string_view kTypeName = "ScaleWatcher";
    // Reading x alone is enough because the tests that use the watcher scale all three axes alike.
    void AfterFrame() override { seen.push_back(object().localScale().x); }
    std::vector<float> seen;
};

class Host : public Component {
public:
    static constexpr std::string_view kTypeName = "Host";
};

// `rt` must stay declared before `tweens`, whose initializer adds the service to it. The scene
// builder sets `a` and `b`, so each load of "Test" points them at fresh objects, and addresses
// copied before a load no longer belong to the active scene.
struct TweenFixture : ::testing::Test {
    Runtime rt;
    TweenService& tweens = rt.AddSystem<TweenService>();
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    TweenFixture() {
        rt.scenes().Add("Test", BuiltScene([this](Scene& s) {
                            a = &s.CreateObject("A");
                            b = &a->AddChild("B");
                        }));
        EXPECT_TRUE(rt.LoadSceneNow("Test"));
    }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) rt.RunFrame(dt);
    }
};

// Every property tween, one table: the value after a quarter, a half and all of its duration
// (ease-out quad: 7/16, 3/4, then the target exactly), and the other channels left alone.
struct PropertyCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture; the service and the
    // object are passed in.
    TweenHandle (*start)(TweenService&, SceneObject&);  // from 0 (or scale 1) to its target
    float (*read)(const SceneObject&);
    float from, to;
};

// One target is negative and the sizes differ, so a tween that wrote to the wrong channel or lost
// the sign would fail its row.
const PropertyCase kProperties[] = {
    {"scale",
     [](TweenService& t, SceneObject& o) {
         return t.ScaleTo(o, {3, 3, 3}, 1.0);
     },
     [](const SceneObject& o) { return o.localScale().y; }, 1, 3},
    {"local x", [](TweenService& t, SceneObject& o) { return t.MoveLocalX(o, 8, 1.0); },
     [](const SceneObject& o) { return o.localPosition().x; }, 0, 8},
    {"local y", [](TweenService& t, SceneObject& o) { return t.MoveLocalY(o, -4, 1.0); },
     [](const SceneObject& o) { return o.localPosition().y; }, 0, -4},
    {"local z", [](TweenService& t, SceneObject& o) { return t.MoveLocalZ(o, 16, 1.0); },
     [](const SceneObject& o) { return o.localPosition().z; }, 0, 16},
};

TEST_F(TweenFixture, EachPropertyEasesOutAndEndsExactlyOnTarget) {
    for (const auto& c : kProperties) {
        SCOPED_TRACE(c.name);
        // A new object for each row starts at position 0 and scale 1, which the sum over all
        // channels below relies on.
        SceneObject& o = rt.activeScene()->CreateObject(c.name);
        TweenHandle h = c.start(tweens, o);
        Frames(1, 0.25);
        // For the scale row this is 1 + 2 * 7/16 = 1.875; for local y it is -4 * 7/16 = -1.75.
        EXPECT_NEAR(c.read(o), c.from + (c.to - c.from) * 7.0f / 16, 1e-4);
        Frames(1, 0.25);
        EXPECT_NEAR(c.read(o), c.from + (c.to - c.from) * 0.75f, 1e-4);
        EXPECT_TRUE(h.IsActive());
        Frames(2, 0.25);
        // Compared without tolerance: the last step has to land on the target itself, not on an
        // eased value close to it.
        EXPECT_EQ(c.read(o), c.to);
        EXPECT_FALSE(h.IsActive());
        // Only the tweened channel moved.
        Vec3 p = o.localPosition(), s = o.localScale();
        float moved = std::abs(p.x) + std::abs(p.y) + std::abs(p.z) + std::abs(s.x - 1) +
                      std::abs(s.y - 1) + std::abs(s.z - 1);
        // A scale tween moves three axes by 2 each, 6 in all, while a move changes one axis by its
        // full distance.
        float expected = std::abs(c.to - c.from) * (std::string_view(c.name) == "scale" ? 3 : 1);
        EXPECT_NEAR(moved, expected, 1e-4);
    }
}

TEST_F(TweenFixture, EndsOnTheFirstFrameAtWhichItsTimeHasPassedAndAfterFrameSeesIt) {
    auto& w = a->AddComponent<ScaleWatcher>();
    Frames(1);  // the watcher's first frame
    w.seen.clear();
    tweens.ScaleTo(*a, {2, 2, 2}, 0.1).SetEase(Ease::Linear);
    Frames(5);
    // Five frames are about 0.083 s, so the linear scale is near 1.83 and the tween is still
    // running.
    EXPECT_LT(w.seen.back(), 2.0f);
    Frames(1);  // 6 frames of 1/60 s = 0.1 s
    // The watcher sees the target in the very frame that ends the tween, so tweens must advance
    // before AfterFrame runs.
    EXPECT_EQ(w.seen.back(), 2.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, CountsGameTime) {
    struct Case {
        float timeScale;
        int framesToFinish;  // of 1/60 s real time, for a 0.5 s tween; 0: never
    };
    // At time scale 0.5 a frame adds 1/120 s of game time, so 0.5 s takes 60 frames; at 2 it adds
    // 1/30 s and takes 15.
    const Case cases[] = {{1, 30}, {0.5f, 60}, {2, 15}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        rt.SetTimeScale(c.timeScale);
        // The previous row left the scale at 5, which is also the target, so without this reset
        // the next tween would have nothing to move.
        a->SetLocalScale(Vec3::One());
        TweenHandle h = tweens.ScaleTo(*a, {5, 5, 5}, 0.5);
        if (c.framesToFinish == 0) {
            Frames(600);
            EXPECT_TRUE(h.IsActive());
            EXPECT_EQ(a->localScale().x, 1.0f);  // stood still
            h.Cancel();
            continue;
        }
        // Stopping one frame short pins the end to an exact frame: still active here, finished
        // after the next one.
        Frames(c.framesToFinish - 1);
        EXPECT_TRUE(h.IsActive());
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(a->localScale().x, 5.0f);
    }
}

TEST_F(TweenFixture, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
    tweens.MoveLocalX(*a, 10, 1.0).SetDelay(0.5).SetEase(Ease::Linear);
    Frames(1, 0.25);
    a->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    Frames(1, 0.25);
    EXPECT_EQ(a->localPosition().x, 4.0f);  // the delay just ended: the start value
    Frames(2, 0.25);
    EXPECT_NEAR(a->localPosition().x, 7.0f, 1e-5);  // halfway from 4 to 10
    Frames(2, 0.25);
    EXPECT_EQ(a->localPosition().x, 10.0f);
}

TEST_F(TweenFixture, PingPongGoesBackAndForthForever) {
    // A slow slide to 512 over 15 s and back, eased per leg.
    bool completed = false;
    TweenHandle h =
        tweens.MoveLocalX(*a, 512, 15).SetPingPong().OnComplete([&] { completed = true; });
    struct Sample {
        int quarterSeconds;
        float x;
    };
    // Each leg lasts 60 quarter seconds and eases out afresh. At 90 the way back is half done in
    // time and three quarters in distance: 512 * (1 - 0.75) = 128. At 420 seven legs have passed,
    // an odd number, so the slide is at the far end.
    const Sample samples[] = {{30, 384}, {60, 512}, {90, 128}, {120, 0}, {150, 384}, {420, 512}};
    int done = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.quarterSeconds);
        // The sample times are absolute, so only the difference from the last one is run.
        Frames(s.quarterSeconds - done, 0.25);
        done = s.quarterSeconds;
        EXPECT_NEAR(a->localPosition().x, s.x, 1e-3);
    }
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenFixture, CompletionRunsOnceAndMayStartTheNextTween) {
    int calls = 0;
    // The callback starts a tween of the same property on the same object, so the service must
    // cope with a new tween arriving while it is finishing one.
    tweens.ScaleTo(*a, {2, 2, 2}, 0.5).OnComplete([&] {
        ++calls;
        tweens.ScaleTo(*a, {0, 0, 0}, 0.5);
    });
    Frames(2, 0.25);
    EXPECT_EQ(calls, 1);
    // The tween started in the callback has not moved the value yet in the frame that created it.
    EXPECT_EQ(a->localScale().x, 2.0f);
    Frames(2, 0.25);
    EXPECT_EQ(a->localScale().x, 0.0f);
    Frames(10, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, NewTweenOfTheSamePropertyReplacesTheOld) {
    bool firstCompleted = false;
    TweenHandle first = tweens.ScaleTo(*a, {2, 2, 2}, 1.0).SetEase(Ease::Linear).OnComplete([&] {
        firstCompleted = true;
    });
    TweenHandle side = tweens.MoveLocalY(*a, 3, 1.0);  // another property: runs alongside
    Frames(2, 0.25);
    EXPECT_NEAR(a->localScale().x, 1.5f, 1e-5);
    // The replacement takes effect inside this call: the old handle is inactive before another
    // frame runs.
    tweens.ScaleTo(*a, {0.5f, 0.5f, 0.5f}, 0.5).SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(side.IsActive());
    Frames(1, 0.25);
    // Halfway from 1.5 to 0.5. A start at 1 would give 0.75 here, and a start at 2 would give
    // 1.25.
    EXPECT_NEAR(a->localScale().x, 1.0f, 1e-5);  // from 1.5, not from 1 or 2
    Frames(1, 0.25);
    EXPECT_EQ(a->localScale().x, 0.5f);
    EXPECT_EQ(a->localPosition().y, 3.0f);
    // Runs well past the first tween's one second, so a replaced tween that lived on would show up
    // as a completion or a changed scale.
    Frames(8, 0.25);
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(a->localScale().x, 0.5f);
}

TEST_F(TweenFixture, CancelStopsWhereItIsWithoutTheCompletion) {
    bool completed = false;
    TweenHandle h =
        tweens.MoveLocalZ(*a, 10, 1.0).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(2, 0.25);
    h.Cancel();
    // Another full second, enough for a tween that ignored the cancel to reach 10.
    Frames(4, 0.25);
    EXPECT_NEAR(a->localPosition().z, 5.0f, 1e-5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenFixture, TweensOfAGoneObjectEndSilently) {
    struct Case {
        const char* name;
        void (*end)(TweenFixture&);
    };
    const Case cases[] = {
        {"object destroyed, its child with it", [](TweenFixture& f) { f.rt.Destroy(*f.a); }},
        {"scene switched", [](TweenFixture& f) { f.rt.LoadSceneNow("Test"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case destroyed or replaced the objects; loading again gives `a` and `b`
        // live targets.
        rt.LoadSceneNow("Test");
        int completed = 0;
        TweenHandle ha = tweens.ScaleTo(*a, {2, 2, 2}, 0.5).OnComplete([&] { ++completed; });
        TweenHandle hb = tweens.MoveLocalX(*b, 2, 0.5).OnComplete([&] { ++completed; });
        Frames(1);
        c.end(*this);
        // Both handles go inactive at once, without waiting for a frame. `b` is covered when only
        // `a` is destroyed because it is its child.
        EXPECT_FALSE(ha.IsActive());
        EXPECT_FALSE(hb.IsActive());
        Frames(60);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(TweenFixture, SwitchedOffObjectKeepsTweening) {
    // Only the parent is switched off; the tween runs on its child, which is inactive through it.
    a->SetActive(false);
    TweenHandle h = tweens.MoveLocalY(*b, 1, 0.5);
    Frames(2, 0.25);
    EXPECT_EQ(b->localPosition().y, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenFixture, ZeroDurationJumpsAtTheNextStep) {
    bool completed = false;
    // Even with no duration the value and the callback wait for the next frame, so the callback
    // never runs inside the call that starts the tween.
    tweens.ScaleTo(*a, {0, 0, 0}, 0).OnComplete([&] { completed = true; });
    EXPECT_EQ(a->localScale().x, 1.0f);  // nothing happens outside the frame's tween step
    Frames(1);
    EXPECT_EQ(a->localScale().x, 0.0f);
    EXPECT_TRUE(completed);
}

TEST(TweenLookup, ScriptsReachTheServiceOrAnInertOne) {
    Runtime rt;
    rt.scenes().Add("S", BuiltScene([](Scene& s) { s.CreateObject("A").AddComponent<Host>(); }));
    ASSERT_TRUE(rt.LoadSceneNow("S"));
    SceneObject& a = *rt.activeScene()->root(0);
    Host& host = *a.GetComponent<Host>();

    // No service: every request is accepted and nothing moves.
    EXPECT_EQ(rt.System<TweenService>(), nullptr);
    TweenHandle none = Tweens(host).ScaleTo(a, {2, 2, 2}, 0.1).SetDelay(1).SetPingPong();
    none.OnComplete([] { FAIL(); }).Cancel();
    EXPECT_FALSE(none.IsActive());
    rt.RunFrame(1);
    EXPECT_EQ(a.localScale().x, 1.0f);

    // Added after the host already asked once, so the lookup must find the service at each call
    // and not keep the inert one.
    TweenService& service = rt.AddSystem<TweenService>();
    EXPECT_EQ(&Tweens(host), &service);
    EXPECT_EQ(host.runtime().System<TweenService>(), &service);
    EXPECT_TRUE(Tweens(host).ScaleTo(a, {2, 2, 2}, 0.1).IsActive());
    // An empty reference yields an inactive handle instead of a running tween.
    EXPECT_FALSE(service.ScaleTo(Ref<SceneObject>(), {2, 2, 2}, 0.1).IsActive());
}

}  // namespace

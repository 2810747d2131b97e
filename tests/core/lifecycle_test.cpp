// The life cycle and frame order that every script relies on, pinned with a recorder component.
#include <gtest/gtest.h>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"

using namespace parkade;

namespace {

// Records each hook call as a line of text and compares whole sequences, so a missing, extra or
// misplaced call fails a test. Recorder components write through this global pointer to the log of
// the running fixture, which sets it on construction and clears it on destruction. Take empties
// the log, so each check sees only what happened since the one before. Killer and Loader make
// their changes from inside a frame, where destruction and scene switches have to wait for its
// end.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    std::string id = "r";
    void Say(const char* what) {
        if (gLog) gLog->push_back(id + "." + what);
    }
    void Created() override { Say("created"); }
    void Enabled() override { Say("enabled"); }
    void Disabled() override { Say("disabled"); }
    void FirstFrame() override { Say("first"); }
    void Frame() override { Say("frame"); }
    void AfterFrame() override { Say("after"); }
    void FixedStep() override { Say("fixed"); }
    void Destroyed() override { Say("destroyed"); }
};

// Destroys its victim from within a frame hook. The handle reads empty once the victim is gone, so
// later frames do nothing.
class Killer : public Component {
public:
    static constexpr std::string_view kTypeName = "Killer";
    Ref<SceneObject> victim;
    void Frame() override {
        if (victim) runtime().Destroy(*victim);
    }
};

// Asks for a scene switch from within a frame. The flag limits it to one request, however many
// frames it lives.
class Loader : public Component {
public:
    static constexpr std::string_view kTypeName = "Loader";
    void Frame() override {
        if (!done) runtime().LoadScene("Second");
        done = true;
    }
    bool done = false;
};

// Overrides no hook at all, which is the case the last test needs.
class Quiet : public Component {
public:
    static constexpr std::string_view kTypeName = "Quiet";
};

struct Fixture : ::testing::Test {
    Runtime rt;
    std::vector<std::string> log;
    Fixture() {
        gLog = &log;
        rt.SetFixedDeltaTime(1000);  // no fixed steps unless a test asks for them
    }
    // The log is declared after the runtime and is therefore destroyed first. Clearing the pointer
    // here keeps any hook that runs while the runtime shuts down from writing to a dead vector;
    // Say checks for null.
    ~Fixture() override { gLog = nullptr; }
    void Frame(double dt = 1.0 / 60) { rt.RunFrame(dt); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Runs the builder as scene "Test" and returns its first root, so a builder must create at
    // least one object. Hooks caused by the load land in the log too, and tests that don't care
    // call Take to drop them.
    SceneObject& Load(std::function<void(Scene&)> build) {
        rt.scenes().Add("Test", BuiltScene(std::move(build)));
        EXPECT_TRUE(rt.LoadSceneNow("Test"));
        return *rt.activeScene()->root(0);
    }
};

// Sets the id after adding the component. In a scene builder the created and enabled hooks come
// later and log the new id; on an object that is already active they have run by then and log the
// default "r".
Recorder& Rec(SceneObject& o, std::string id) {
    auto& r = o.AddComponent<Recorder>();
    r.id = std::move(id);
    return r;
}

using Lines = std::vector<std::string>;

TEST_F(Fixture, OneFrameRunsHooksInOrder) {
    // A fixed step as long as a frame gives one fixed step in each frame.
    rt.SetFixedDeltaTime(1.0f / 60);
    Load([](Scene& s) { Rec(s.CreateObject("A"), "a"); });
    EXPECT_EQ(Take(), (Lines{"a.created", "a.enabled"}));
    Frame();
    // The first-frame hook comes ahead of even the fixed step, so a script can prepare there for
    // both.
    EXPECT_EQ(Take(), (Lines{"a.first", "a.fixed", "a.frame", "a.after"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.fixed", "a.frame", "a.after"}));
}

TEST_F(Fixture, ObjectSwitchedOffAtLoadIsCreatedWhenFirstSwitchedOn) {
    SceneObject* b = nullptr;
    Load([&](Scene& s) {
        auto& root = s.CreateObject("Root");
        b = &root.AddChild("B");
        b->SetActive(false);
        Rec(*b, "b");
    });
    Frame();
    // Covers the load as well as the frame, as nothing was taken in between: a component on an
    // inactive object is not even created.
    EXPECT_TRUE(Take().empty());
    b->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"b.created", "b.enabled"}));
    Frame();
    // Taking the log also discards the rest of that frame, so the next check begins with the
    // switch-off.
    EXPECT_EQ(Take()[0], "b.first");
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"b.disabled", "b.enabled"}));  // created and first frame only once
    Frame();
    EXPECT_EQ(Take(), (Lines{"b.frame", "b.after"}));
}

TEST_F(Fixture, SwitchingOffStopsHooksAndChildrenFollowParent) {
    SceneObject* root = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateObject("Root");
        Rec(root->AddChild("C"), "c");
    });
    Frame();
    Take();
    root->SetActive(false);
    EXPECT_FALSE(root->child(0)->activeInHierarchy());
    EXPECT_TRUE(root->child(0)->activeSelf());
    Frame();
    // One line for the whole span: the child is told once that it went off, then gets no frame
    // hooks, although its own flag is still on.
    EXPECT_EQ(Take(), (Lines{"c.disabled"}));
}

TEST_F(Fixture, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty) {
    Recorder* r = nullptr;
    Ref<SceneObject> handle;
    Ref<Recorder> compHandle;
    Load([&](Scene& s) {
        auto& a = s.CreateObject("A");
        r = &Rec(a, "a");
        handle = a;
        compHandle = *r;
    });
    Frame();
    Take();
    // Called between frames, so the object waits for the end of the next one. It is already off by
    // then and gets no frame hooks in it.
    rt.Destroy(*handle);
    EXPECT_TRUE(handle);  // still there until the end of the frame...
    EXPECT_FALSE(handle->activeInHierarchy());  // ...but off at once
    EXPECT_EQ(Take(), (Lines{"a.disabled"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.destroyed"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(rt.activeScene()->rootCount(), 0u);
}

TEST_F(Fixture, DestroyedDuringFrameStillFinishesThatFrameForOthers) {
    Load([&](Scene& s) {
        auto& a = s.CreateObject("A");
        auto& b = s.CreateObject("B");
        Rec(b, "b");
        // A is created before B, so the Killer's frame hook runs ahead of B's recorder.
        a.AddComponent<Killer>().victim = b;
    });
    Take();
    Frame();
    // B had its first-frame call before any frame hook ran. It is then switched off before its own
    // turn, so neither b.frame nor b.after appears, and destruction closes the frame.
    EXPECT_EQ(Take(), (Lines{"b.first", "b.disabled", "b.destroyed"}));
}

TEST_F(Fixture, AddComponentOnActiveObjectCreatesAndEnablesAtOnce) {
    SceneObject& a = Load([](Scene& s) { s.CreateObject("A"); });
    Rec(a, "x");  // the id is set after creation, so the first two lines carry the default
    EXPECT_EQ(Take(), (Lines{"r.created", "r.enabled"}));
    Frame();
    EXPECT_EQ(Take().front(), "x.first");
}

TEST_F(Fixture, DisabledComponentGetsNoFrameButIsCreated) {
    SceneObject* a = nullptr;
    Load([&](Scene& s) {
        a = &s.CreateObject("A");
        Rec(*a, "a").SetEnabled(false);
    });
    // Disabling the component holds back only the enabled call, unlike an inactive object, which
    // holds back creation too.
    EXPECT_EQ(Take(), (Lines{"a.created"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    a->GetComponent<Recorder>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.enabled", "a.first", "a.frame", "a.after"}));
}

TEST_F(Fixture, SceneLoadTakesEffectAtEndOfFrameAndKeepsSurvivors) {
    rt.scenes().Add("First", BuiltScene([](Scene& s) {
        Rec(s.CreateObject("Keep"), "keep");
        Rec(s.CreateObject("Gone"), "gone");
    }));
    rt.scenes().Add("Second", BuiltScene([](Scene& s) { Rec(s.CreateObject("New"), "new"); }));
    ASSERT_TRUE(rt.LoadSceneNow("First"));
    // Must come before the switch; Gone is left unmarked as the counterpart that has to disappear.
    rt.KeepAcrossLoads(*rt.activeScene()->FindRoot("Keep"));
    Frame();
    Take();

    rt.activeScene()->FindRoot("Gone")->AddComponent<Loader>();
    Take();
    Frame();
    Lines got = Take();
    // The frame finishes in the old scene, then the switch.
    auto it = std::find(got.begin(), got.end(), "gone.after");
    // Stops the test here if the line is missing, since the range below starts one past it.
    ASSERT_NE(it, got.end());
    // The old scene is torn down completely before the new one is created. No line from Keep
    // appears, so a survivor is neither disabled nor enabled again by the switch.
    EXPECT_EQ(std::vector<std::string>(it + 1, got.end()),
              (Lines{"gone.disabled", "gone.destroyed", "new.created", "new.enabled"}));
    EXPECT_EQ(rt.activeSceneName(), "Second");
    EXPECT_NE(rt.persistentScene().FindRoot("Keep"), nullptr);
    Frame();
    Lines next = Take();
    EXPECT_NE(std::find(next.begin(), next.end(), "keep.frame"), next.end());
}

TEST_F(Fixture, UnknownSceneLogsAndKeepsCurrent) {
    auto sink = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(sink);
    Load([](Scene& s) { s.CreateObject("A"); });
    EXPECT_FALSE(rt.LoadScene("Nowhere"));
    Frame();
    EXPECT_EQ(rt.activeSceneName(), "Test");
    // Exactly one line also shows that neither the good load nor the frame logged anything. The
    // assertion guards the index below.
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("Nowhere"), std::string::npos);
}

TEST_F(Fixture, BackgroundLoadReportsProgressThenSwitches) {
    Load([](Scene& s) { s.CreateObject("A"); });
    rt.scenes().Add("Next", BuiltScene([](Scene& s) { s.CreateObject("B"); }));
    auto p = rt.LoadSceneAsync("Next");
    ASSERT_TRUE(p);
    // The switch waits for a frame even though the request came from outside one.
    EXPECT_FALSE(p->isDone);
    Frame();
    EXPECT_TRUE(p->isDone);
    EXPECT_FLOAT_EQ(p->progress, 1.0f);
    EXPECT_EQ(rt.activeSceneName(), "Next");
}

TEST_F(Fixture, ComponentSwitchedOffBeforeItsFirstFrameStartsOnceWhenBackOn) {
    // Queued for its first frame, then switched off before that frame came: it must leave the
    // queue (the sanitizer build sees a stale entry once the component is freed).
    SceneObject& a = Load([](Scene& s) {
        Rec(s.CreateObject("A"), "a");
        Rec(s.CreateObject("B"), "b");
    });
    // The second root in creation order. It never comes back on, so it is destroyed without having
    // had a first frame.
    SceneObject& b = *rt.activeScene()->root(1);
    a.SetActive(false);
    b.SetActive(false);
    Frame();
    Take();
    a.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.enabled", "a.first", "a.frame", "a.after"}));
    rt.Destroy(b);
    Frame();
    Frame();
    // Two frames in one list. B goes at the end of the first, with no b.disabled because it was
    // already off.
    EXPECT_EQ(Take(), (Lines{"a.frame", "a.after", "b.destroyed", "a.frame", "a.after"}));
}

// Suspends once and logs when resumed, which marks the point in the frame where sequences run.
Sequence SayAfterAFrame() {
    co_await NextFrame{};
    if (gLog) gLog->push_back("sequence");
}

TEST_F(Fixture, ScheduledCallsThenSequencesRunBetweenFrameAndAfterFrame) {
    SceneObject& a = Load([](Scene& s) { Rec(s.CreateObject("A"), "a"); });
    Frame();
    Take();
    Recorder& r = *a.GetComponent<Recorder>();
    // Started ahead of the scheduled call on purpose: the expected order comes from the frame's
    // phases, not from the order of these two lines.
    r.StartSequence(SayAfterAFrame());
    r.Schedule(0, [] { gLog->push_back("call"); });
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.frame", "call", "sequence", "a.after"}));
}

TEST_F(Fixture, NoHookComponentsCostNothingPerFrame) {
    Load([](Scene& s) {
        auto& a = s.CreateObject("A");
        for (int i = 0; i < 100; ++i) a.AddComponent<Quiet>();
    });
    // Checks the cause instead of timing it: a type that overrides no hook has an empty hook mask,
    // while Recorder's is not empty.
    EXPECT_EQ(TypeInfoOf<Quiet>().hooks, 0u);
    EXPECT_NE(TypeInfoOf<Recorder>().hooks, 0u);
}

}  // namespace

// Scene switches and handles: what a load replaces, what survives it, and that every handle to
// something gone reads as empty instead of dangling.
#include <gtest/gtest.h>

#include "tests/core/runtime_fixture.h"

using namespace parkade;
using parkade::testing::RuntimeFixture;

namespace {

class Counter : public Component {
public:
    static constexpr std::string_view kTypeName = "Counter";
    int created = 0, frames = 0, destroyed = 0;
    void Created() override { ++created; }
    void Frame() override { ++frames; }
    void Destroyed() override { ++destroyed; }
};

struct SceneLoadTest : RuntimeFixture {
    SceneLoadTest() {
        rt.scenes().Add("Other", BuiltScene([](Scene& s) { s.CreateObject("OtherRoot"); }));
        Load([](Scene& s) {
            auto& root = s.CreateObject("Root");
            root.AddComponent<Counter>();
            root.AddChild("Child").AddComponent<Counter>();
            s.CreateObject("Second").AddComponent<Counter>();
        });
    }
    SceneObject& Find(std::string_view path) { return *rt.activeScene()->FindPath(path); }
};

TEST_F(SceneLoadTest, HandlesReadEmptyOnceTheirTargetIsGone) {
    struct Case {
        const char* name;
        void (*end)(SceneLoadTest&);
        bool rootGone, childGone, secondGone;
    };
    const Case cases[] = {
        {"child destroyed", [](SceneLoadTest& t) { t.rt.Destroy(t.Find("Root/Child")); }, false,
         true, false},
        {"root destroyed, its child with it",
         [](SceneLoadTest& t) { t.rt.Destroy(t.Find("Root")); }, true, true, false},
        {"component destroyed",
         [](SceneLoadTest& t) { t.rt.Destroy(*t.Find("Second").GetComponent<Counter>()); }, false,
         false, false},
        {"another scene loaded", [](SceneLoadTest& t) { t.rt.LoadScene("Other"); }, true, true,
         true},
        {"same scene loaded afresh", [](SceneLoadTest& t) { t.rt.LoadSceneNow("Test"); }, true,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rt.LoadSceneNow("Test"));
        Ref<SceneObject> root = Find("Root"), child = Find("Root/Child"), second = Find("Second");
        Ref<Counter> rootC = root->GetComponent<Counter>(), childC = child->GetComponent<Counter>();
        Ref<Component> secondC = second->GetComponent<Counter>();
        Frames(1);
        c.end(*this);
        Frames(1);
        EXPECT_EQ(!root, c.rootGone);
        EXPECT_EQ(!rootC, c.rootGone);
        EXPECT_EQ(!child, c.childGone);
        EXPECT_EQ(!childC, c.childGone);
        EXPECT_EQ(!second, c.secondGone);
        EXPECT_EQ(root.get() == nullptr, c.rootGone);  // get() too, not just the bool
        // A component destroyed alone takes only itself.
        bool secondComponentGone =
            c.secondGone || std::string_view(c.name) == "component destroyed";
        EXPECT_EQ(!secondC, secondComponentGone);
        if (second) {
            EXPECT_EQ(second->componentCount(), secondComponentGone ? 0u : 1u);
        }
    }
}

TEST_F(SceneLoadTest, HandleSlotsReusedByNewObjectsDoNotRevive) {
    Ref<SceneObject> old = Find("Second");
    rt.Destroy(*old);
    Frames(1);
    // New objects may take the freed slot; the old handle must stay empty.
    for (int i = 0; i < 8; ++i) rt.activeScene()->CreateObject("New");
    EXPECT_FALSE(old);
}

TEST_F(SceneLoadTest, SurvivorsKeepTheirStateAcrossLoads) {
    SceneObject& second = Find("Second");
    SceneObject& child = Find("Root/Child");
    child.SetPosition({1, 2, 3});
    Find("Root").SetPosition({10, 0, 0});
    Ref<SceneObject> keptRoot = second, keptChild = child;
    Ref<Counter> counter = second.GetComponent<Counter>();
    int calls = 0;
    counter->ScheduleRepeating(0.1, 0.1, [&calls] { ++calls; });
    rt.KeepAcrossLoads(second);
    rt.KeepAcrossLoads(child);  // a child is detached first, keeping its world pose
    Frames(1);

    ASSERT_TRUE(rt.LoadSceneNow("Other"));
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    ASSERT_TRUE(keptRoot);
    ASSERT_TRUE(keptChild);
    EXPECT_EQ(keptChild->parent(), nullptr);
    EXPECT_EQ(keptChild->position(), (Vec3{11, 2, 3}));
    EXPECT_EQ(keptRoot->scene(), &rt.persistentScene());
    EXPECT_EQ(rt.persistentScene().rootCount(), 2u);
    EXPECT_EQ(counter->created, 1);  // not created again by the loads
    EXPECT_EQ(counter->destroyed, 0);
    Frames(60);
    EXPECT_GE(counter->frames, 60);
    EXPECT_EQ(calls, 10);  // its scheduled call kept running
    // The freshly loaded scene has its own Second; the survivor is not part of it.
    EXPECT_NE(rt.activeScene()->FindRoot("Second"), keptRoot.get());
}

TEST_F(SceneLoadTest, DestroyedSurvivorGoesLikeAnyObject) {
    Ref<SceneObject> kept = Find("Second");
    Counter& counter = *kept->GetComponent<Counter>();
    rt.KeepAcrossLoads(*kept);
    rt.Destroy(*kept);
    EXPECT_EQ(counter.destroyed, 0);  // not before the end of the frame
    Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(rt.persistentScene().rootCount(), 0u);
}

TEST_F(SceneLoadTest, LoadOutsideAFrameTakesEffectAtOnce) {
    Ref<SceneObject> root = Find("Root");
    EXPECT_TRUE(rt.LoadScene("Other"));  // there is no end of frame to wait for
    EXPECT_EQ(rt.activeSceneName(), "Other");
    EXPECT_FALSE(root);
}

TEST_F(SceneLoadTest, ALoadThatReplacesABackgroundLoadEndsItAsFailed) {
    // A script waiting on the older progress must see it end, not wait for ever.
    rt.scenes().Add("Third", BuiltScene([](Scene& s) { s.CreateObject("ThirdRoot"); }));
    struct Case {
        const char* name;
        void (*replace)(Runtime&);
        const char* ends;
    };
    const Case cases[] = {
        {"a newer background load", [](Runtime& r) { ASSERT_TRUE(r.LoadSceneAsync("Third")); },
         "Third"},
        {"a load by name", [](Runtime& r) { ASSERT_TRUE(r.LoadScene("Third")); }, "Third"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rt.LoadSceneNow("Test"));
        auto older = rt.LoadSceneAsync("Other");
        ASSERT_TRUE(older);
        Find("Second").GetComponent<Counter>()->Schedule(0, [this, &c] { c.replace(rt); });
        Frames(2);
        EXPECT_TRUE(older->failed);
        EXPECT_FALSE(older->isDone);
        EXPECT_EQ(rt.activeSceneName(), c.ends);
    }
}

}  // namespace

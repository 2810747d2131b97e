// Prefab instances: nesting, ids scoped to each instance, overrides from the outer file, and
// references into an instance by path.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "scene_test_types.h"

namespace parkade::test {
namespace {

// Google Test builds a fresh fixture for each test, so the tests load prefabs.json anew and cannot
// disturb one another.
class Prefabs : public ::testing::Test {
protected:
    void SetUp() override {
        SceneLoadResult r = LoadSceneFiles(rt, "Prefabs", {"prefabs.json"}, FixtureOptions());
        // Comparing the text instead of testing for success prints the loader's message on
        // failure. A fatal failure in SetUp also skips the test body, so At() is not reached with
        // a null scene.
        ASSERT_EQ(r.error, "");
        scene = std::move(r.scene);
    }
    SceneObject* At(const char* path) const {
        SceneObject* o = scene->FindPath(path);
        // A fatal ASSERT needs a function returning void, so a wrong path is reported here with
        // its text and null goes back to the caller.
        EXPECT_TRUE(o) << path;
        return o;
    }
    Runtime rt;
    // Declared after rt, so it is destroyed before the runtime it was loaded with.
    std::unique_ptr<Scene> scene;
};

TEST_F(Prefabs, NestedInstancesExpandIntoTheTree) {
    ASSERT_EQ(scene->rootCount(), 3u);
    EXPECT_EQ(scene->root(0)->name(), "Street");
    EXPECT_EQ(scene->root(2)->name(), "Lamp") << "an unnamed instance keeps the prefab's name";
    EXPECT_EQ(At("Street")->localPosition(), Vec3(0, 0, 10));
    EXPECT_EQ(At("Street/LampA")->localPosition(), Vec3(-5, 0, 0));
    EXPECT_EQ(At("Street/LampB/Bulb")->localPosition(), Vec3(0, 3, 0));
    // The instance adds a component and a child to the prefab's root, after its own.
    EXPECT_EQ(At("Street")->GetComponent<Target>()->label, "street");
    EXPECT_EQ(At("Street")->child(2)->name(), "Sign");
}

TEST_F(Prefabs, IdsInsideAPrefabBelongToEachInstance) {
    // Two lamps nested in the street and one placed directly share the same ids. If ids were
    // global, the three bulbs would resolve to one root and at most one lamp could pass.
    for (const char* lamp : {"Street/LampA", "Street/LampB", "Lamp"}) {
        SceneObject* root = At(lamp);
        auto* bulb = root->FindChild("Bulb")->GetComponent<Probe>();
        EXPECT_EQ(bulb->target.get(), root->GetComponent<Target>()) << lamp;
    }
    EXPECT_EQ(At("Lamp/Bulb")->GetComponent<Probe>()->other.get(), At("Lamp"));
}

TEST_F(Prefabs, OverridesChangeValuesActiveFlagsTagsAndChildren) {
    auto* bulbA = At("Street/LampA/Bulb")->GetComponent<Probe>();
    auto* bulbB = At("Street/LampB/Bulb")->GetComponent<Probe>();
    // LampA keeps 1 while LampB below has 2, so an override on one instance does not leak into its
    // sibling.
    EXPECT_EQ(bulbA->count, 1) << "fields not overridden keep the prefab's value";
    EXPECT_EQ(bulbA->label, "outer");
    EXPECT_FALSE(At("Street/LampA/Bulb")->activeSelf());
    EXPECT_EQ(At("Street/LampA/Bulb")->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(At("Street/LampA/Bulb")->localPosition(), Vec3(0, 3, 0))
        << "a transform override changes only the keys it names";
    EXPECT_EQ(bulbB->count, 2) << "the street's own override of its lamp";
    EXPECT_EQ(At("Street/LampB")->tag(), "Light");
    EXPECT_EQ(At("Street")->tag(), "Road") << "\"\" is the instance's root";
    EXPECT_TRUE(At("Street/LampB/Shade"));
    // Values in an override see the ids of the file that wrote them.
    EXPECT_EQ(bulbB->other.get(), At("Street/LampA")) << "\"#a\" of street.json";
    ASSERT_EQ(bulbA->objects.size(), 1u);
    EXPECT_EQ(bulbA->objects[0].get(), At("Watcher")) << "\"#watcher\" of prefabs.json";
}

TEST_F(Prefabs, OuterFileReachesIntoAnInstanceByPath) {
    // The watcher sits outside the street, so these references cross one instance boundary to
    // reach Street and two to reach a lamp.
    auto* watcher = At("Watcher")->GetComponent<Probe>();
    EXPECT_EQ(watcher->target.get(), At("Street/LampB")->GetComponent<Target>());
    EXPECT_EQ(watcher->other.get(), At("Street/LampA/Bulb"));
    ASSERT_EQ(watcher->targets.size(), 2u);
    EXPECT_EQ(watcher->targets[0].get(), At("Street")->GetComponent<Target>());
    EXPECT_EQ(watcher->targets[1].get(), At("Street/LampA")->GetComponent<Target>());
}

}  // namespace
}  // namespace parkade::test

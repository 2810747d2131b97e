// The all-fields fixture: every kind of value, reference and binding comes out of the loader as
// written, bound calls reach the right operation, and two loads give the same tree.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/scene_files/scene_dump.h"
#include "engine/scene_files/scene_template_cache.h"
#include "scene_test_types.h"

namespace parkade::test {
namespace {

// Loads scene files through the real loader and compares the resulting objects, fields, references
// and bound calls with the values expected from them. The AllFields tests each get a freshly
// loaded scene and look into it through three borrowed component pointers, so calls that change a
// target can't affect another test. The SceneReload tests load the same files repeatedly, with and
// without a template cache, and compare dumps, object identity and the effect of changed file
// contents.
std::unique_ptr<Scene> LoadFixture(Runtime& rt, const std::string& file) {
    SceneLoadResult r = LoadSceneFiles(rt, file, {file}, FixtureOptions());
    // Only an expectation, because a fatal assertion can't be used in a function that returns a
    // value; callers check the scene for null themselves.
    EXPECT_EQ(r.error, "");
    return std::move(r.scene);
}

class AllFields : public ::testing::Test {
protected:
    void SetUp() override {
        scene = LoadFixture(rt, "all_fields.json");
        ASSERT_TRUE(scene);
        probe = scene->FindPath("Probe")->GetComponent<Probe>();
        door = scene->FindPath("World/Door")->GetComponent<Target>();
        fancy = scene->FindPath("World/Fancy")->GetComponent<FancyTarget>();
        // A fatal failure here keeps the test body from running, so the tests use these pointers
        // without checking them again.
        ASSERT_TRUE(probe && door && fancy);
    }
    // Declared before the scene so that it outlives it: members are destroyed in reverse order.
    Runtime rt;
    std::unique_ptr<Scene> scene;
    // Owned by the scene, as are the two below, and valid only as long as it is.
    Probe* probe = nullptr;
    Target* door = nullptr;
    FancyTarget* fancy = nullptr;
};

TEST_F(AllFields, ObjectKeysSetNameTagActiveAndTransform) {
    SceneObject* world = scene->FindPath("World");
    EXPECT_EQ(world->tag(), "Level");
    EXPECT_EQ(world->localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(world->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(world->localScale(), Vec3(2, 2, 2));
    // Being active belongs to the object and being enabled to the component: Door is inactive
    // while its Target is enabled. FindPath finds it all the same.
    EXPECT_FALSE(scene->FindPath("World/Door")->activeSelf());
    EXPECT_EQ(scene->FindPath("Probe")->tag(), "Untagged");
    EXPECT_FALSE(fancy->enabled());
    EXPECT_TRUE(door->enabled());
    EXPECT_FALSE(scene->live()) << "the runtime's switch makes a loaded scene live";
}

TEST_F(AllFields, PlainValuesArriveAsWritten) {
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->type, "special") << "a field named like a reserved key, through \"fields\"";
    EXPECT_EQ(probe->size, Vec2(3, 4));
    EXPECT_EQ(probe->offset, Vec3(1, -2, 0.5f));
    EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
    // An eight-bit channel is divided by 255, so 128 becomes about 0.502 rather than exactly one
    // half.
    EXPECT_FLOAT_EQ(probe->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(probe->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(probe->tint.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(probe->glow.g, 0.2f);
    EXPECT_FLOAT_EQ(probe->glow.a, 1.0f) << "[r, g, b] is opaque";
    EXPECT_NEAR(probe->turn.EulerAngles().y, 45, 1e-3);
    EXPECT_EQ(probe->mode, Mode::Park);
    EXPECT_EQ(probe->icon.name, "coin");
    EXPECT_EQ(probe->body.name, "car_body");
    EXPECT_FLOAT_EQ(probe->stats.speed, 120.5f);
    EXPECT_EQ(probe->stats.seats, 4);
    EXPECT_EQ(probe->stats.mode, Mode::Drive);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe->statsList.size(), 2u);
    EXPECT_EQ(probe->statsList[0].seats, 2);
    EXPECT_EQ(probe->statsList[1].mode, Mode::Park);
}

TEST_F(AllFields, ReferencesResolveToObjectsAndComponents) {
    EXPECT_EQ(probe->other.get(), scene->FindPath("World"));
    EXPECT_EQ(probe->target.get(), door) << "an inactive object can be referenced";
    EXPECT_EQ(probe->anyTarget.get(), fancy) << "\"#id\" picks the field's type; derived is fine";
    EXPECT_FALSE(probe->missing);
    // An empty reference keeps its place in the list: the fourth entry is null, yet it counts
    // towards the size.
    ASSERT_EQ(probe->targets.size(), 4u);
    EXPECT_EQ(probe->targets[0].get(), door);
    EXPECT_EQ(probe->targets[1].get(), fancy);
    EXPECT_EQ(probe->targets[2].get(), fancy) << "\"#id/Child:Type\"";
    EXPECT_FALSE(probe->targets[3]);
    ASSERT_EQ(probe->objects.size(), 2u);
    EXPECT_EQ(probe->objects[1].get(), scene->FindPath("World/Fancy"));
}

TEST_F(AllFields, RectMakesTheLayoutComponentFirst) {
    SceneObject* panel = scene->FindPath("Panel");
    ASSERT_EQ(panel->componentCount(), 2u);
    // The position is the point here: the layout component has to be at index 0, before the
    // object's other component.
    auto* rect = dynamic_cast<TestRect*>(panel->component(0));
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->size, Vec2(200, 100));
    EXPECT_EQ(rect->anchorMin, Vec2(0.5f, 0.5f));
}

TEST_F(AllFields, BoundCallsInvokeTheirOperationWithFixedArguments) {
    probe->onPress.Invoke();
    EXPECT_EQ(door->total, 5);
    EXPECT_EQ(fancy->label, "pressed");
    EXPECT_EQ(door->pointed.get(), scene->FindPath("Probe"));
    EXPECT_EQ(door->picked.get(), fancy);
    EXPECT_EQ(fancy->fired, 1);
    probe->onPress.Invoke();
    // Fixed arguments stay with the binding, so a second press adds the same 5 again, giving 10.
    EXPECT_EQ(door->total, 10);

    probe->onChange.Invoke(0.25f);
    // Comparing the whole list checks the order of the calls too: the event's 0.25 is recorded
    // before the 0.5.
    EXPECT_EQ(door->scales, (std::vector<float>{0.25f, 0.5f})) << "dynamic passes the event's value";
}

TEST_F(AllFields, DumpWritesReferencesAsPathsAndEnumerationsByName) {
    auto dump = nlohmann::json::parse(DumpScene(*scene));
    EXPECT_EQ(dump["scene"], "all_fields.json");
    // The indexes follow the order of the scene: objects[0] is World with Door as its first child,
    // and objects[1] is Probe.
    const auto& fields = dump["objects"][1]["components"][0]["fields"];
    EXPECT_EQ(fields["other"], nlohmann::json({{"ref", "World"}}));
    EXPECT_EQ(fields["target"], nlohmann::json({{"ref", "World/Door:Target"}}));
    // The suffix names the component's actual type, FancyTarget, although the same list also holds
    // a plain Target.
    EXPECT_EQ(fields["targets"][1], nlohmann::json({{"ref", "World/Fancy:FancyTarget"}}));
    EXPECT_TRUE(fields["missing"].is_null());
    EXPECT_EQ(fields["onPress"][0]["target"], nlohmann::json({{"ref", "World/Door:Target"}}));
    EXPECT_EQ(fields["onPress"][0]["method"], "Add");
    EXPECT_EQ(fields["onPress"][0]["args"], nlohmann::json::array({5}));
    EXPECT_EQ(fields["speed"], 2.5);
    EXPECT_EQ(fields["mode"], "Park") << "enumerations by name";
    EXPECT_EQ(fields["stats"]["mode"], "Drive");
    // Widened to double, the float 0.1 is about 0.1000000015 and would not equal 0.1; the
    // comparison holds only if the dump prints the short form.
    EXPECT_EQ(fields["glow"][0], 0.1) << "floats print at float precision";
    EXPECT_EQ(dump["objects"][0]["children"][0]["active"], false);
}

// Both without and with a kept checked scene: the second load then comes from it, and its
// references must lead into the new scene, not the first.
TEST(SceneReload, SameFileGivesIdenticalTrees) {
    Runtime rt;
    for (bool kept : {false, true}) {
        SceneFileOptions options = FixtureOptions();
        if (kept) options.templates = std::make_shared<scenefile::SceneTemplateCache>();
        for (const char* file : {"all_fields.json", "prefabs.json"}) {
            auto a = LoadSceneFiles(rt, file, {file}, options).scene;
            auto b = LoadSceneFiles(rt, file, {file}, options).scene;
            ASSERT_TRUE(a && b);
            std::string first = DumpScene(*a);
            EXPECT_EQ(first, DumpScene(*b)) << file;
            // Two dumps without any references would compare equal and prove little, so at least
            // one has to appear.
            EXPECT_NE(first.find("\"ref\""), std::string::npos) << "the dump covers references";
        }
        if (kept) {
            // Four loads of two files leave one kept scene per file, not one per load.
            EXPECT_EQ(options.templates->size(), 2u);
        }
    }
    SceneFileOptions options = FixtureOptions();
    options.templates = std::make_shared<scenefile::SceneTemplateCache>();
    auto a = LoadSceneFiles(rt, "f", {"all_fields.json"}, options).scene;
    auto b = LoadSceneFiles(rt, "f", {"all_fields.json"}, options).scene;
    ASSERT_TRUE(a && b);
    Probe* probe = b->FindPath("Probe")->GetComponent<Probe>();
    ASSERT_TRUE(probe && probe->target.get());
    // Dumps write references as paths, so one leading into scene a would look the same there. Only
    // comparing addresses shows that it stays within b.
    EXPECT_EQ(&probe->target->object(), b->FindPath("World/Door"));
}

// A kept scene is used only while every file it was made of, prefabs too, reads the same.
TEST(SceneReload, AKeptSceneFollowsEditedAndVanishedFiles) {
    std::map<std::string, std::string> files{
        {"scene.json", R"({"objects": [{"prefab": "prefabs/box", "name": "A"}]})"},
        {"prefabs/box.json", R"({"objects": [{"name": "Box", "tag": "One"}]})"}};
    int reads = 0;
    SceneFileOptions options = FixtureOptions();
    // Captures the map by reference, so later edits to it act like edits on disk; an empty
    // optional stands for a file that can't be read.
    options.read = [&](const std::string& path) -> std::optional<std::string> {
        ++reads;
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    options.templates = std::make_shared<scenefile::SceneTemplateCache>();
    Runtime rt;
    // Gives the tag or, if loading failed, the error text, copied out before the scene is
    // destroyed. Name and file list stay the same on each call, so only file contents can change
    // the answer.
    auto tagOf = [&] {
        SceneLoadResult r = LoadSceneFiles(rt, "S", {"scene.json"}, options);
        return r.scene ? r.scene->FindPath("A")->tag() : r.error;
    };
    EXPECT_EQ(tagOf(), "One");
    EXPECT_EQ(tagOf(), "One");
    // Only the prefab changes while scene.json stays as it was, so a check of the scene file alone
    // would still give "One".
    files["prefabs/box.json"] = R"({"objects": [{"name": "Box", "tag": "Two"}]})";
    EXPECT_EQ(tagOf(), "Two");
    files.erase("prefabs/box.json");
    EXPECT_NE(tagOf().find("cannot read the prefab file"), std::string::npos);
    // Four loads reading both files once each would make 8 reads. A higher count shows that
    // keeping a scene doesn't save the reading, as contents are needed for the comparison.
    EXPECT_GT(reads, 8);
}

}  // namespace
}  // namespace parkade::test

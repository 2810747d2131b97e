// Bad scene files: each stops the load with one error naming the file, the object path and the
// field, before any component exists.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/runtime.h"
#include "scene_test_types.h"

namespace parkade::test {
namespace {

// A prefab for the override and id cases. Body has a Probe to override and the id "body" that must
// stay hidden outside, while the absence of a Wheel child and of a Target component is what two
// other cases rely on. An instance without a name takes "Car" from here, which is why expected
// paths read Level/Car/Body.
const char* kCar = R"({"objects": [{"name": "Car", "children": [
    {"name": "Body", "id": "body", "components": [{"type": "Probe"}]}]}]})";

// Rows are filled by position. The last two members have defaults, so a row can stop after the
// expected texts, but one that sets withRect must also give the files before it, as in "{},
// false".
struct BadCase {
    const char* name;
    // The scene file "s.json". Text that starts with '[' is a list of objects, loaded after a
    // first object whose component counts constructions.
    const char* scene;
    // Each part must occur somewhere in the message, in no fixed order and with free text around
    // it. The unknown enumeration name, for example, pins the rejected value and the list of valid
    // names separately, so the wording between them may change.
    std::vector<const char*> expected;  // substrings of the error
    // Keyed by the path the loader asks for, including the extension: a scene that says
    // "prefabs/car" needs the key "prefabs/car.json". A prefab left out of this map counts as
    // unreadable, which is how the missing prefab case works.
    std::map<std::string, std::string> more = {};  // other files
    // False selects the registry without RectTransform, so that a "rect" key has no layout type to
    // fill.
    bool withRect = true;
};

// The expected texts follow one pattern: file, object path, then component and field, then the
// reason. The file is the one that holds the bad text, not the one that defines the object. A bad
// override of Body names s.json although Body comes from prefabs/car.json, whereas a bad field
// written in prefabs/bad.json names that file. The object path still starts at the scene's root in
// both.
const std::vector<BadCase>& Cases() {
    // The numeric rows sit just past what a field can hold. 2147483648 is one more than the
    // largest 32-bit int. 1e39 is a valid double but exceeds the largest float, about 3.4e38, so
    // it would be stored as infinity; a check on the parsed double alone would let it through. In
    // the cycle row, X is an instance of a.json and its child B an instance of b.json, whose
    // unnamed child asks for a.json again. That is found while reading b.json, hence the path
    // X/B/children[0].
    static const std::vector<BadCase> cases = {
        {"unknown component type",
         R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}])",
         {"s.json: A/B: Nope: unknown component type \"Nope\""}},
        {"record type used as a component",
         R"([{"name": "A", "components": [{"type": "Witness"}, {"type": "Stats"}]}])",
         {"s.json: A: Stats: Stats is not a component type"}},
        {"unknown field",
         R"([{"name": "A", "components": [{"type": "Probe", "colour": 1}]}])",
         {"s.json: A: Probe.colour: unknown field \"colour\" of Probe"}},
        {"float for a whole number",
         R"([{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}])",
         {"s.json: A: Probe.count: expected a whole number"}},
        // Fields are 32 bits wide at most, and floats must stay finite once stored.
        {"whole number past 32 bits",
         R"([{"name": "A", "components": [{"type": "Probe", "count": 2147483648}]}])",
         {"s.json: A: Probe.count: expected a whole number from -2147483648 to 2147483647"}},
        {"float that becomes infinity",
         R"([{"name": "A", "components": [{"type": "Probe", "speed": 1e39}]}])",
         {"s.json: A: Probe.speed: expected a number within the float range"}},
        {"vector that becomes infinity",
         R"([{"name": "A", "components": [{"type": "Probe", "offset": [0, -1e39, 0]}]}])",
         {"s.json: A: Probe.offset: expected [x, y, z]"}},
        {"position that becomes infinity",
         R"([{"name": "A", "transform": {"position": [0, 0, 1e300]}}])",
         {"s.json: A: transform.position: expected [x, y, z] of finite numbers"}},
        {"string for a bool",
         R"([{"name": "A", "components": [{"type": "Probe", "flag": "yes"}]}])",
         {"s.json: A: Probe.flag: expected true or false"}},
        {"short vector",
         R"([{"name": "A", "components": [{"type": "Probe", "offset": [1, 2]}]}])",
         {"s.json: A: Probe.offset: expected [x, y, z]"}},
        {"bad hex colour",
         R"([{"name": "A", "components": [{"type": "Probe", "tint": "#ggg000"}]}])",
         {"s.json: A: Probe.tint: expected a colour"}},
        {"unknown enumeration name",
         R"([{"name": "A", "components": [{"type": "Probe", "mode": "Fly"}]}])",
         {"s.json: A: Probe.mode: \"Fly\" is not a value", "one of: Idle, Drive, Park"}},
        {"enumeration number without a name",
         R"([{"name": "A", "components": [{"type": "Probe", "mode": 3}]}])",
         {"s.json: A: Probe.mode: 3 is not a value"}},
        {"dangling reference",
         R"([{"name": "A", "components": [{"type": "Probe", "other": "#nobody"}]}])",
         {"s.json: A: Probe.other: no object with id \"nobody\""}},
        {"reference without #",
         R"([{"name": "A", "components": [{"type": "Probe", "other": "A"}]}])",
         {"s.json: A: Probe.other: expected a reference \"#id\""}},
        {"reference to a missing child",
         R"([{"name": "A", "id": "a", "components": [{"type": "Probe", "other": "#a/Nope"}]}])",
         {"s.json: A: Probe.other: no object at \"#a/Nope\""}},
        {"object field given a component",
         R"([{"name": "A", "id": "a", "components": [{"type": "Probe", "other": "#a:Probe"}]}])",
         {"s.json: A: Probe.other: this field takes an object"}},
        {"component reference of the wrong type",
         R"([{"name": "A", "id": "a", "components": [{"type": "Probe", "target": "#a:Probe"}]}])",
         {"s.json: A: Probe.target: expected a reference to a Target; \"#a:Probe\" is a Probe"}},
        {"component reference to an object without it",
         R"([{"name": "A", "id": "a", "components": [{"type": "Probe", "target": "#a"}]}])",
         {"s.json: A: Probe.target: A has no Target component"}},
        {"reference in an array",
         R"([{"name": "A", "components": [{"type": "Probe", "targets": [null, "#x:Target"]}]}])",
         {"s.json: A: Probe.targets[1]: no object with id \"x\""}},
        {"unknown asset",
         R"([{"name": "A", "components": [{"type": "Probe", "icon": "nope"}]}])",
         {"s.json: A: Probe.icon: unknown sprite \"nope\""}},
        {"asset of another kind",
         R"([{"name": "A", "components": [{"type": "Probe", "icon": "car_body"}]}])",
         {"s.json: A: Probe.icon: unknown sprite \"car_body\""}},
        {"unknown record field",
         R"([{"name": "A", "components": [{"type": "Probe", "stats": {"wheels": 4}}]}])",
         {"s.json: A: Probe.stats.wheels: unknown field \"wheels\" of Stats"}},
        {"bad value deep in an array of records",
         R"([{"name": "A", "components": [{"type": "Probe", "statsList": [{}, {"seats": "x"}]}]}])",
         {"s.json: A: Probe.statsList[1].seats: expected a whole number"}},
        {"duplicate id",
         R"([{"name": "A", "id": "x"}, {"name": "B", "children": [{"name": "C", "id": "x"}]}])",
         {"s.json: B/C: id: duplicate id \"x\" (already used by A)"}},
        {"unknown object key",
         R"([{"name": "A", "transfrom": {}}])",
         {"s.json: A: transfrom: unknown key"}},
        {"missing name",
         R"([{"name": "A", "children": [{"tag": "x"}]}])",
         {"s.json: A/children[0]: name: every object needs a non-empty \"name\""}},
        {"both transform and rect",
         R"([{"name": "A", "transform": {}, "rect": {}}])",
         {"s.json: A: rect: an object has either"}},
        {"bad transform",
         R"([{"name": "A", "transform": {"position": [1, 2, "3"]}}])",
         {"s.json: A: transform.position: expected [x, y, z]"}},
        {"rect without the layout type",
         R"([{"name": "Canvas", "children": [{"name": "Panel", "rect": {"size": [1, 1]}}]}])",
         {"s.json: Canvas/Panel: rect: the interface layout type RectTransform is not registered"},
         {}, false},
        {"rect field unknown",
         R"([{"name": "Panel", "rect": {"sise": [1, 1]}}])",
         {"s.json: Panel: RectTransform.sise: unknown field"}},
        {"syntax error",
         "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
         {"s.json: parse error at line 2"}},
        {"not a scene file",
         R"({"things": []})",
         {"s.json: expected {\"objects\": [...]}"}},
        {"binding to an unknown operation",
         R"([{"name": "Canvas", "children": [{"name": "HUD", "children": [{"name": "PauseButton", "id": "p",
             "components": [{"type": "Target"}, {"type": "Probe",
               "onPress": [{"target": "#p:Target", "method": "Pause"}]}]}]}]}])",
         {"s.json: Canvas/HUD/PauseButton: Probe.onPress[0].method: Target has no operation \"Pause\""}},
        {"binding with too few arguments",
         R"([{"name": "A", "id": "a", "components": [{"type": "Target"}, {"type": "Probe",
             "onPress": [{"target": "#a:Target", "method": "Add"}]}]}])",
         {"s.json: A: Probe.onPress[0].args: \"Add\" takes 1 argument(s), got 0"}},
        {"binding argument of the wrong type",
         R"([{"name": "A", "id": "a", "components": [{"type": "Target"}, {"type": "Probe",
             "onPress": [{"target": "#a:Target", "method": "Add", "args": ["five"]}]}]}])",
         {"s.json: A: Probe.onPress[0].args[0]: expected a whole number"}},
        {"binding argument that cannot be bound",
         R"([{"name": "A", "id": "a", "components": [{"type": "Target"}, {"type": "Probe",
             "onPress": [{"target": "#a:Target", "method": "Values", "args": [{}]}]}]}])",
         {"s.json: A: Probe.onPress[0].args[0]: this parameter of \"Values\" cannot be bound"}},
        {"binding without a component type",
         R"([{"name": "A", "id": "a", "components": [{"type": "Target"}, {"type": "Probe",
             "onPress": [{"target": "#a", "method": "Fire"}]}]}])",
         {"s.json: A: Probe.onPress[0].target: a bound call names its target component"}},
        {"binding to a dangling target",
         R"([{"name": "A", "components": [{"type": "Probe",
             "onPress": [{"target": "#gone:Target", "method": "Fire"}]}]}])",
         {"s.json: A: Probe.onPress[0].target: no object with id \"gone\""}},
        {"dynamic call on an event without a value",
         R"([{"name": "A", "id": "a", "components": [{"type": "Target"}, {"type": "Probe",
             "onPress": [{"target": "#a:Target", "method": "Scale", "dynamic": true}]}]}])",
         {"s.json: A: Probe.onPress[0].dynamic: this event carries no value"}},
        {"dynamic call to an operation of another type",
         R"([{"name": "A", "id": "a", "components": [{"type": "Target"}, {"type": "Probe",
             "onChange": [{"target": "#a:Target", "method": "Label", "dynamic": true}]}]}])",
         {"s.json: A: Probe.onChange[0].dynamic: \"Label\" cannot take this event's value"}},
        {"missing prefab",
         R"([{"name": "Level", "children": [{"prefab": "prefabs/none", "name": "Car"}]}])",
         {"s.json: Level/Car: prefab: cannot read the prefab file \"prefabs/none.json\""}},
        {"prefab outside the content folder",
         R"([{"prefab": "../secrets", "name": "Car"}])",
         {"s.json: Car: prefab: expected a path inside the content folder"}},
        {"prefab cycle",
         R"([{"prefab": "prefabs/a", "name": "X"}])",
         {"prefabs/b.json: X/B/children[0]: prefab: prefab cycle: s.json -> prefabs/a.json -> "
          "prefabs/b.json -> prefabs/a.json"},
         {{"prefabs/a.json", R"({"objects": [{"name": "A", "children": [{"prefab": "prefabs/b", "name": "B"}]}]})"},
          {"prefabs/b.json", R"({"objects": [{"name": "B", "children": [{"prefab": "prefabs/a"}]}]})"}}},
        {"bad field inside a prefab names the prefab file and the full path",
         R"([{"name": "Level", "children": [{"prefab": "prefabs/bad"}]}])",
         {"prefabs/bad.json: Level/Car/Body: Probe.colour: unknown field"},
         {{"prefabs/bad.json", R"({"objects": [{"name": "Car", "children": [
              {"name": "Body", "components": [{"type": "Probe", "colour": 1}]}]}]})"}}},
        {"bad override value names the outer file",
         R"([{"name": "Level", "children": [{"prefab": "prefabs/car",
             "overrides": {"Body": {"components": {"Probe": {"count": "x"}}}}}]}])",
         {"s.json: Level/Car/Body: Probe.count: expected a whole number"},
         {{"prefabs/car.json", kCar}}},
        {"override of a missing object",
         R"([{"prefab": "prefabs/car", "overrides": {"Wheel": {"active": false}}}])",
         {"s.json: Car: overrides.Wheel: no object \"Wheel\" in the prefab \"prefabs/car.json\""},
         {{"prefabs/car.json", kCar}}},
        {"override of a component the object lacks",
         R"([{"prefab": "prefabs/car", "overrides": {"Body": {"components": {"Target": {}}}}}])",
         {"s.json: Car/Body: components.Target: the object has no Target component to override"},
         {{"prefabs/car.json", kCar}}},
        {"ids inside a prefab are not visible outside",
         R"([{"prefab": "prefabs/car"}, {"name": "B", "components": [{"type": "Probe", "other": "#body"}]}])",
         {"s.json: B: Probe.other: no object with id \"body\""},
         {{"prefabs/car.json", kCar}}},
        {"prefab file with two roots",
         R"([{"prefab": "prefabs/two"}])",
         {"prefabs/two.json: a prefab file holds {\"objects\": [one root object]}"},
         {{"prefabs/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}}},
    };
    return cases;
}

// Turns a row's text into a whole file. For [{"name": "A"}] the leading bracket is dropped and the
// prefix supplies its own, giving {"objects": [First, {"name": "A"}]}, where First stands for the
// Witness object. The row's closing bracket ends the array and the added brace ends the file. The
// prefix ends in a comma, so a list must hold at least one object.
std::string SceneText(const char* scene) {
    // Text that is a complete file passes through untouched. The syntax error row depends on this,
    // since its expected line number counts from the start of its own text.
    if (scene[0] != '[') return scene;
    // The Witness comes first on purpose: a loader that created objects as it checked them would
    // have built this valid one before reaching the bad object behind it, and the count would give
    // it away.
    return std::string(R"({"objects": [{"name": "First", "components": [{"type": "Witness"}]}, )") +
           (scene + 1) + "}";
}

// Runs the table with files held in memory. A row passes when the load yields no scene, the error
// contains the expected parts, and no Witness was constructed on the way.
TEST(SceneValidation, EachBadFileFailsWithFilePathAndField) {
    for (const BadCase& c : Cases()) {
        // Adds the row's name to failures reported in this iteration; the line number alone would
        // be the same for the whole table.
        SCOPED_TRACE(c.name);
        // A copy, because the table is const and shared while the scene's own text has to be added
        // to the map.
        std::map<std::string, std::string> files = c.more;
        files["s.json"] = SceneText(c.scene);
        SceneFileOptions options = FixtureOptions();
        // Both registries contain Witness. They must, since SceneText puts one in front of a list,
        // and without the type these rows would fail on the wrong error.
        options.types = &TestTypes(c.withRect);
        // The callback holds files by reference, which works because the map lives until the end
        // of the iteration and the load finishes before that. Returning nullopt reports an
        // unreadable file. The row with a path outside the content folder expects an error about
        // the path itself, so it must be rejected without relying on this answer.
        options.read = [&files](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        Runtime rt;
        // The counter is shared by the whole test program and is not reset, so the row compares
        // against its value just before the load instead of against zero.
        int made = Witness::made;
        SceneLoadResult r = LoadSceneFiles(rt, "Bad", {"s.json"}, options);
        EXPECT_FALSE(r.scene);
        // A non-fatal check, so one wrong message still lets the remaining parts and rows run, and
        // a single test run shows the mismatches together.
        for (const char* part : c.expected) EXPECT_NE(r.error.find(part), std::string::npos)
            << "error: " << r.error << "\nwanted: " << part;
        // This has force for rows given as a list, which SceneText provides with a Witness. Rows
        // that are complete files contain none, so for them the count could not change.
        EXPECT_EQ(Witness::made, made) << "no component may exist before the checks pass";
    }
}

// The table above calls the loader directly and reads its result. Here the failure passes through
// the runtime's scene list instead, where the caller gets just false and the reason has to be
// found in the log.
TEST(SceneValidation, AFailedLoadLeavesTheRunningSceneAndLogsTheError) {
    Runtime rt;
    auto log = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(log);
    SceneFileOptions options = FixtureOptions();
    // Serves the broken file from memory. The JSON is well formed and the type is known; the load
    // fails because a bool is given to a whole-number field.
    options.read = [](const std::string& path) -> std::optional<std::string> {
        if (path == "bad.json")
            return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": true}]}]})";
        return std::nullopt;
    };
    // Good reads test.json from the fixture folder with options of its own, so the callback above
    // does not affect it.
    rt.scenes().Add("Good", SceneFileSource({"test.json"}, FixtureOptions()));
    rt.scenes().Add("Bad", SceneFileSource({"bad.json"}, options));
    ASSERT_TRUE(rt.LoadSceneNow("Good"));
    // Keeping the pointer makes the later comparison stricter than comparing names: a scene that
    // was torn down and loaded again could have the same name and still be a different object.
    Scene* good = rt.activeScene();
    EXPECT_FALSE(rt.LoadSceneNow("Bad"));
    EXPECT_EQ(rt.activeScene(), good);
    // Fatal, because back() on an empty list is undefined. The error must also be the last line
    // logged, so a message written after it would fail the check below.
    ASSERT_FALSE(log->lines.empty());
    EXPECT_NE(log->lines.back().find("bad.json: A: Probe.count: expected a whole number"),
              std::string::npos)
        << log->lines.back();
}

TEST(SceneValidation, MissingSceneFileIsNamed) {
    Runtime rt;
    SceneLoadResult r = LoadSceneFiles(rt, "X", {"nothing_here.json"}, FixtureOptions());
    EXPECT_FALSE(r.scene);
    // Compared in full, unlike the table's substrings. With no file read there is no object path
    // or field to report, so the message is just the file name and the reason.
    EXPECT_EQ(r.error, "nothing_here.json: cannot read the file");
}

}  // namespace
}  // namespace parkade::test

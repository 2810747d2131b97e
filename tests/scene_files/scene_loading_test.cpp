// The scene list, the content folder, and loading in the background through the runtime.
#include <gtest/gtest.h>

#include <fstream>

#include "../data/temp_dir.h"
#include "engine/core/runtime.h"
#include "engine/scene_files/content_root.h"
#include "engine/scene_files/scene_file_error.h"
#include "engine/scene_files/scene_list.h"
#include "scene_test_types.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

TEST(SceneList, RegistersEveryListedSceneWithTheFirstAsStartUp) {
    Runtime rt;
    RegisterSceneFiles(rt, FixtureOptions());
    // Names() is compared as an ordered list, so a change to the order of the fixture's
    // scenes.json fails here, and a new first entry also moves the start-up scene.
    EXPECT_EQ(rt.scenes().Names(), (std::vector<std::string>{"Test", "All Fields", "Prefabs"}));
    EXPECT_EQ(rt.scenes().StartupScene(), "Test");
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    EXPECT_EQ(rt.activeSceneName(), "Test");
    EXPECT_EQ(rt.activeScene()->FindPath("Camera")->GetComponent<Target>()->label, "test");
}

TEST(SceneList, ShippedListIsReadableAndItsFilesExist) {
    SceneFileOptions options;
    // Just the folder is set. Reading the list needs neither a type registry nor a catalogue, as
    // it does not build the scenes.
    options.contentRoot = PARKADE_SOURCE_DIR "/content";
    EXPECT_NO_THROW(ReadSceneList(options));
}

TEST(SceneList, BadListsAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"scenes": [{"name": "A", "files": ["test.json"]}, {"name": "A", "files": ["test.json"]}]})",
         "scenes.json: A: listed twice"},
        {R"({"scenes": [{"name": "A", "files": ["gone.json"]}]})",
         "scenes.json: A.files: cannot read \"gone.json\""},
        {R"({"scenes": [{"name": "A", "files": ["/etc/passwd"]}]})",
         "scenes.json: A.files: expected paths inside the content folder"},
        {R"({"scenes": [{"files": ["test.json"]}]})", "scenes.json: scenes[0].name"},
        {R"({"scene": []})", "scenes.json: expected {\"scenes\""},
        {R"({"scenes": []})", "scenes.json: scenes: lists no scenes"},
        {"", "scenes.json: "},
    };
    for (const Case& c : cases) {
        SceneFileOptions options;
        // Replaces the disk: the list is the case's own text, test.json exists, and nullopt stands
        // for a file that cannot be read. The absolute path also gets nullopt here, yet its case
        // expects the "inside the content folder" error, so the path must be checked before the
        // file is read.
        options.read = [&c](const std::string& path) -> std::optional<std::string> {
            if (path == "scenes.json") return c.text;
            if (path == "test.json") return "{}";
            return std::nullopt;
        };
        try {
            ReadSceneList(options);
            // Reached when no exception was thrown. The failure is recorded and the loop goes on
            // to the next case.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SceneFileError& e) {
            // A substring is enough because messages may continue after the pinned part. The empty
            // text, for instance, pins just the file name and leaves the parser's wording free.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(ContentRoot, EnvironmentThenInstalledCopyThenBuildTree) {
    TempDir dir;
    for (const char* folder : {"prefix/games", "prefix/share/parkade", "moved/games", "build/app",
                               "src/content", "mods", "empty"})
        fs::create_directories(dir / folder);
    for (const char* file : {"prefix/share/parkade/scenes.json", "src/content/scenes.json",
                             "mods/scenes.json"})
        std::ofstream(dir / file) << "{}";
    // The first path is relative to the executable's folder: prefix/games joined with
    // ../share/parkade gives prefix/share/parkade. The other two are absolute, and build/app
    // counts as the build tree because it lies under the second.
    const ContentLayout layout{"../share/parkade", dir / "build", dir / "src"};
    // Named strings, because the table below stores their c_str() pointers and temporaries would
    // be gone before the loop runs. The folder "none" is deliberately absent from the list created
    // above.
    const std::string mods = (dir / "mods").string(), empty = (dir / "empty").string(),
                      none = (dir / "none").string();
    struct Case {
        const char* name;
        const char* env;
        fs::path exeDir;
        fs::path expected;  // empty: refused
    } cases[] = {
        {"the variable wins", mods.c_str(), dir / "prefix/games", dir / "mods"},
        {"installed", nullptr, dir / "prefix/games", dir / "prefix/share/parkade"},
        {"an empty variable is unset", "", dir / "prefix/games", dir / "prefix/share/parkade"},
        {"build tree uses the source content", nullptr, dir / "build/app", dir / "src/content"},
        {"an installed copy whose data is gone never reads the source tree", nullptr,
         dir / "moved/games", {}},
        {"copied elsewhere, the variable decides", mods.c_str(), dir / "moved/games", dir / "mods"},
        {"a variable naming a folder without scenes.json", empty.c_str(), dir / "moved/games", {}},
        {"a variable naming nothing", none.c_str(), dir / "prefix/games", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expected path marks a case that must throw, so it takes the try block below
        // instead of the comparison.
        if (!c.expected.empty()) {
            EXPECT_EQ(ChooseContentRoot(c.env, c.exeDir, layout), c.expected);
            continue;
        }
        try {
            ChooseContentRoot(c.env, c.exeDir, layout);
            ADD_FAILURE() << "found content";
        } catch (const SceneFileError& e) {
            const std::string what = e.what();
            // The message has to tell the player which variable to set, and must not show the
            // source folder, which means nothing on a machine that has just the installed game.
            EXPECT_NE(what.find("PARKADE_CONTENT"), std::string::npos) << what;
            EXPECT_EQ(what.find((dir / "src").string()), std::string::npos) << what;
        }
    }
    // What a failed search names: where an installed game keeps its data.
    try {
        // The table has already required this same call to throw, so this block needs to check
        // just the message. The expected path has its ".." resolved: moved/games becomes
        // moved/share/parkade.
        ChooseContentRoot(nullptr, dir / "moved/games", layout);
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "moved/share/parkade").string()),
                  std::string::npos) << e.what();
    }
}

TEST(BackgroundLoad, ProgressRisesStepByStepToTheSwitch) {
    Runtime rt;
    SceneFileOptions options = FixtureOptions();
    // One object and one asset per step give the smallest steps, so progress has many values to
    // observe.
    options.objectsPerStep = 1;
    options.assetsPerStep = 1;
    std::vector<std::string> warmed;
    options.warm = [&](AssetKind kind, const std::string& name) {
        warmed.push_back(std::string(AssetKindName(kind)) + " " + name);
    };
    // Test gets plain fixture options without the warm callback, so its assets cannot appear in
    // the warmed list checked at the end.
    rt.scenes().Add("Test", SceneFileSource({"test.json"}, FixtureOptions()));
    rt.scenes().Add("All Fields", SceneFileSource({"all_fields.json"}, options));
    ASSERT_TRUE(rt.LoadSceneNow("Test"));

    // Taken after Test is loaded, because that scene has a Target of its own and the counter is
    // shared by the whole program.
    int createdBefore = Target::created;
    auto progress = rt.LoadSceneAsync("All Fields");
    ASSERT_TRUE(progress);
    std::vector<float> seen;
    // The frame cap turns a load that never finishes into a failed assertion below instead of a
    // hanging test.
    for (int frame = 0; frame < 200 && !progress->isDone; ++frame) {
        rt.RunFrame(1.0 / 60);
        seen.push_back(progress->progress);
        // The frame that completes the load also switches scenes, so these checks hold just for
        // the frames before it.
        if (!progress->isDone) {
            EXPECT_EQ(rt.activeSceneName(), "Test");
            EXPECT_EQ(Target::created, createdBefore) << "nothing is created until the switch";
        }
    }
    ASSERT_TRUE(progress->isDone);
    EXPECT_FALSE(progress->failed);
    EXPECT_EQ(rt.activeSceneName(), "All Fields");
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    // Equal neighbours pass: progress may stand still for a frame but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 10u) << "the build is spread over frames";
    // The frame before the last may show at most 0.9, so the rest of the bar is left for the
    // switch itself.
    EXPECT_LE(seen[seen.size() - 2], 0.9f);
    // Fancy's (disabled, but its object is active) and Panel's; the Door's object is off.
    EXPECT_EQ(Target::created - createdBefore, 2);
    EXPECT_EQ(warmed, (std::vector<std::string>{"sprite coin", "mesh car_body"}));
}

// With a time budget a frame takes as many steps as fit: this small build fits one frame.
TEST(BackgroundLoad, ABudgetTakesStepsUntilItIsSpent) {
    Runtime rt;
    SceneFileOptions options = FixtureOptions();
    options.objectsPerStep = 1;
    rt.scenes().Add("Test", SceneFileSource({"test.json"}, FixtureOptions()));
    rt.scenes().Add("All Fields", SceneFileSource({"all_fields.json"}, options));
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    // Set before the load starts. The steps are still one object long, but a budget this generous
    // lets a single RunFrame take them one after another up to the switch.
    rt.SetBackgroundLoadBudget(60.0);
    auto progress = rt.LoadSceneAsync("All Fields");
    ASSERT_TRUE(progress);
    rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(progress->isDone);
    EXPECT_EQ(rt.activeSceneName(), "All Fields");
}

TEST(BackgroundLoad, AFailedBuildReportsAndKeepsTheScene) {
    Runtime rt;
    auto log = std::make_shared<MemoryLogSink>();
    rt.log().AddSink(log);
    rt.scenes().Add("Test", SceneFileSource({"test.json"}, FixtureOptions()));
    // Registering a source for an absent file raises nothing here; the failure shows up through
    // the progress object once frames run.
    rt.scenes().Add("Broken", SceneFileSource({"missing.json"}, FixtureOptions()));
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    auto progress = rt.LoadSceneAsync("Broken");
    for (int i = 0; i < 10 && !progress->failed; ++i) rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(progress->failed);
    // A failed load sets failed and leaves isDone false, so code that waits for isDone alone would
    // wait forever.
    EXPECT_FALSE(progress->isDone);
    EXPECT_EQ(rt.activeSceneName(), "Test");
    ASSERT_FALSE(log->lines.empty());
    EXPECT_NE(log->lines.back().find("missing.json: cannot read the file"), std::string::npos);
}

}  // namespace
}  // namespace parkade::test

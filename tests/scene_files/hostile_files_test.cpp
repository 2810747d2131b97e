// Scene and prefab files that no real content resembles: each fails at once with an error naming
// the file, never blocking, running out of memory or overflowing the stack.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../data/temp_dir.h"
#include "engine/core/runtime.h"
#include "scene_test_types.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

// A chain of `depth` objects, each the only child of the one before.
std::string Chain(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    // The innermost object has no children.
    open.resize(open.size() - std::string_view(R"(, "children": [)").size());
    close.erase(0, 2);
    return R"({"objects": [)" + open + "}" + close + "]}";
}

// Prefab "p<n>" holds ten instances of "p<n-1>"; "p0" is one object. p<n> expands to
// (10^(n+1) - 1) / 9 objects from a few hundred bytes of files.
void WritePrefabBomb(const fs::path& root, int levels) {
    fs::create_directories(root / "prefabs");
    std::ofstream(root / "prefabs/p0.json") << R"({"objects": [{"name": "Leaf"}]})";
    for (int n = 1; n <= levels; ++n) {
        std::string children;
        for (int i = 0; i < 10; ++i) {
            if (i) children += ", ";
            children += R"({"prefab": "prefabs/p)" + std::to_string(n - 1) + R"(", "name": "C)" +
                        std::to_string(i) + "\"}";
        }
        std::ofstream(root / ("prefabs/p" + std::to_string(n) + ".json"))
            << R"({"objects": [{"name": "P", "children": [)" << children << "]}]}";
    }
}

struct HostileFiles : ::testing::Test {
    TempDir dir;
    SceneFileOptions options = [this] {
        SceneFileOptions o = FixtureOptions();
        o.contentRoot = dir.path();
        return o;
    }();

    std::string Error(const std::string& sceneText) {
        std::ofstream(dir / "s.json") << sceneText;
        Runtime rt;
        SceneLoadResult r = LoadSceneFiles(rt, "Hostile", {"s.json"}, options);
        EXPECT_FALSE(r.scene);
        return r.error;
    }
    std::string InstanceError() { return Error(R"({"objects": [{"prefab": "prefabs/x"}]})"); }
};

TEST_F(HostileFiles, APrefabThatIsNoRegularFileIsNamedAndNeverRead) {
    fs::create_directories(dir / "prefabs");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* error;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        // Opening a FIFO for reading blocks until something writes to it.
        {"FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "is not a regular file"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file"},
        {"file over 16 MB",
         [](const fs::path& p) { fs::resize_file((std::ofstream(p), p), (16u << 20) + 1); },
         "is larger than the 16 MB a content file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path prefab = dir / "prefabs/x.json";
        fs::remove_all(prefab);
        c.make(prefab);
        EXPECT_EQ(InstanceError(), std::string("s.json: objects[0]: prefab: prefabs/x.json: ") +
                                       c.error);
    }
}

TEST_F(HostileFiles, NestingStopsAtTheLimitWithTheFileNamed) {
    std::ofstream(dir / "ok.json") << Chain(256);
    Runtime rt;
    SceneLoadResult ok = LoadSceneFiles(rt, "Deep", {"ok.json"}, options);
    ASSERT_TRUE(ok.scene) << ok.error;

    // Far past the limit, inside a prefab: it stops before the stack could run out.
    fs::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs/x.json") << Chain(5000);
    const std::string error = InstanceError();
    EXPECT_TRUE(error.starts_with("prefabs/x.json: N/N/N/")) << error.substr(0, 200);
    EXPECT_TRUE(error.ends_with(": objects are nested more than 256 deep")) << error.substr(0, 200);
}

TEST_F(HostileFiles, APrefabBombStopsAtTheObjectLimit) {
    WritePrefabBomb(dir.path(), 6);  // 1,111,111 objects
    const std::string error = Error(R"({"objects": [{"prefab": "prefabs/p6"}]})");
    EXPECT_TRUE(error.starts_with("prefabs/p0.json: P/")) << error;
    EXPECT_TRUE(error.ends_with(": the scene has more than 200000 objects")) << error;
}

}  // namespace
}  // namespace parkade::test

// Scene loading, headless: a generated scene of 2,000+ objects (components with references,
// assets, lists and bindings; prefab instances with overrides), and every scene the game ships
// (content/scenes.json) loaded through the real game host.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/action_list.h"
#include "engine/core/runtime.h"
#include "engine/scene_files/asset_catalog.h"
#include "engine/scene_files/scene_file_loader.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

// EnumNames takes a Lane only so that overload resolution picks this table; the value is not
// looked at. The numbers must match the enumerators, so "Middle" in the generated text means 1,
// Lane::Middle.
enum class Lane { Left, Middle, Right };
std::vector<EnumName> EnumNames(Lane) { return {{"Left", 0}, {"Middle", 1}, {"Right", 2}}; }

// Has fields of the kinds the load must convert: number, vector, colour, enum, references, asset
// name and list. The names in Reflect are the keys that Object() and the cone prefab write, so a
// rename must be made on both sides.
class BenchMover : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchMover";
    float speed = 0;
    Vec3 axis;
    Color tint;
    Lane lane = Lane::Left;
    Ref<BenchMover> next;
    Ref<SceneObject> look;
    SpriteName icon;
    std::vector<Vec3> waypoints;
    void Boost(float) {}
    static void Reflect(TypeBuilder<BenchMover>& t) {
        t.field("speed", &BenchMover::speed);
        t.field("axis", &BenchMover::axis);
        t.field("tint", &BenchMover::tint);
        t.field("lane", &BenchMover::lane);
        t.field("next", &BenchMover::next);
        t.field("look", &BenchMover::look);
        t.field("icon", &BenchMover::icon);
        t.field("waypoints", &BenchMover::waypoints);
        t.method("Boost", &BenchMover::Boost);
    }
};

// Covers method bindings: each "onClick" entry that Object() writes names a target component, a
// method and its arguments.
class BenchButton : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchButton";
    ActionList<> onClick;
    static void Reflect(TypeBuilder<BenchButton>& t) { t.field("onClick", &BenchButton::onClick); }
};

// A row is 1 row object, 100 items and 5 cones of 3 objects (Cone, Base, Tip), 116 together; 20
// rows make 2,320 objects.
constexpr int kRows = 20, kPerRow = 100, kConesPerRow = 5;

// Returns the JSON of one item. Its "next" points at the item before it in the row, so o3_7 refers
// to o3_6; item 0 has none before it and refers to itself, so the reference still has a target.
std::string Object(int row, int i) {
    std::string id = "o" + std::to_string(row) + "_" + std::to_string(i);
    std::string prev = "o" + std::to_string(row) + "_" + std::to_string(i > 0 ? i - 1 : 0);
    std::string s = R"({"name": "Item)" + std::to_string(i) + R"(", "id": ")" + id + R"(",
      "transform": {"position": [)" + std::to_string(i) + R"(, 0, )" + std::to_string(row) +
                    R"(], "rotation": [0, 45, 0]},
      "components": [{"type": "BenchMover", "speed": 2.5, "axis": [0, 1, 0], "tint": "#ff8800",
        "lane": "Middle", "next": "#)" + prev + R"(:BenchMover", "look": "#row)" +
                    std::to_string(row) + R"(", "icon": "coin",
        "waypoints": [[0, 0, 0], [1, 0, 0], [1, 0, 1], [0, 0, 1]]})";
    // Items 0, 4, 8 and so on get a button, 25 in a row and 500 in the scene. The components array
    // is still open here, hence the leading comma.
    if (i % 4 == 0)
        s += R"(, {"type": "BenchButton", "onClick": [{"target": "#)" + id +
             R"(:BenchMover", "method": "Boost", "args": [2.5]}]})";
    return s + "]}";
}

// Writes the generated scene and its prefab into a fresh folder; returns the folder.
fs::path WriteGeneratedContent() {
    // The initialiser runs once per process, so the callers share one folder and main() gets the
    // same path back when it cleans up.
    static const fs::path dir = [] {
        char pattern[] = "/tmp/parkade-bench-scene-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        fs::path d = pattern;
        fs::create_directories(d / "prefabs");
        std::ofstream(d / "prefabs/cone.json") << R"({"objects": [{"name": "Cone", "id": "cone",
          "components": [{"type": "BenchMover", "look": "#cone"}],
          "children": [{"name": "Base", "components": [{"type": "BenchMover", "next": "#cone"}]},
                       {"name": "Tip", "transform": {"position": [0, 1, 0]}}]}]})";
        std::string scene = R"({"objects": [)";
        for (int row = 0; row < kRows; ++row) {
            if (row) scene += ",";
            scene += R"({"name": "Row)" + std::to_string(row) + R"(", "id": "row)" +
                     std::to_string(row) + R"(", "children": [)";
            for (int i = 0; i < kPerRow; ++i) scene += (i ? "," : "") + Object(row, i);
            // These entries begin with a comma, which is valid JSON only because kPerRow is above
            // 0 and an item precedes them. The override picks the child by name and gives Base a
            // speed the prefab leaves unset.
            for (int c = 0; c < kConesPerRow; ++c)
                scene += R"(, {"prefab": "prefabs/cone", "name": "Cone)" + std::to_string(c) +
                         R"(", "overrides": {"Base": {"components": {"BenchMover": {"speed": 3}}}}})";
            scene += "]}";
        }
        std::ofstream(d / "generated.json") << scene << "]}";
        return d;
    }();
    return dir;
}

// The options hold plain pointers to the registry and the catalogue, so both are statics: they
// must outlive the options, also those handed to SceneFileSource.
SceneFileOptions GeneratedOptions() {
    static const TypeRegistry types = [] {
        TypeRegistry r;
        r.Add<BenchMover>();
        r.Add<BenchButton>();
        return r;
    }();
    static const NameListCatalog catalog = [] {
        NameListCatalog c;
        c.Add(AssetKind::Sprite, "coin");
        return c;
    }();
    SceneFileOptions o;
    o.contentRoot = WriteGeneratedContent();
    o.types = &types;
    o.catalog = &catalog;
    return o;
}

double PeakRssMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, so 204,800 becomes 200 MB. It is the process's
    // high-water mark and never falls, so a figure includes the peaks of benchmarks run earlier.
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Read, check, create and set fields of the whole generated scene, then free it.
void BM_LoadGeneratedScene(benchmark::State& state) {
    SceneFileOptions options = GeneratedOptions();
    Runtime rt;
    size_t objects = 0;
    for (auto _ : state) {
        // The result lives for one iteration, so releasing the scene is part of the measured time.
        SceneLoadResult r = LoadSceneFiles(rt, "Generated", {"generated.json"}, options);
        if (!r.scene) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        // Reset each time so that the counter gives one scene's objects, not the sum over
        // iterations.
        objects = 0;
        r.scene->ForEachObject([&](SceneObject&) { ++objects; });
        benchmark::DoNotOptimize(r.scene);
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond);

// The same through the runtime's background load, one builder step per frame.
void BM_BackgroundLoadGeneratedScene(benchmark::State& state) {
    Runtime rt;
    rt.scenes().Add("Generated", SceneFileSource({"generated.json"}, GeneratedOptions()));
    int frames = 0;
    for (auto _ : state) {
        auto progress = rt.LoadSceneAsync("Generated");
        frames = 0;
        // Either flag ends the wait. The frame count restarts with each load, so the counter
        // reports the last one.
        while (!progress->isDone && !progress->failed) {
            rt.RunFrame(1.0 / 60);
            ++frames;
        }
        if (progress->failed) {
            state.SkipWithError("background load failed");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BackgroundLoadGeneratedScene)->Unit(benchmark::kMillisecond);

// Chains 100 objects deep, as many as make `objects` in all: the time per object stays the same
// from 1k to 100k objects (items_per_second), so loading cost grows linearly with the scene.
void BM_LoadScaledScene(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    constexpr int kDepth = 100;
    SceneFileOptions options = GeneratedOptions();
    // The size is in the name because the three sizes share one content folder.
    const std::string file = "scaled" + std::to_string(objects) + ".json";
    {
        std::string scene = R"({"objects": [)";
        for (int chain = 0; chain * kDepth < objects; ++chain) {
            if (chain) scene += ",";
            std::string close;
            // The second condition cuts the last chain short when the total is no multiple of 100:
            // 250 objects would give chains of 100, 100 and 50.
            for (int d = 0; d < kDepth && chain * kDepth + d < objects; ++d) {
                if (d) scene += R"(, "children": [)";
                scene += R"({"name": "N)" + std::to_string(d) +
                         R"(", "components": [{"type": "BenchMover", "speed": 1.5}])";
                // Each object is left open so that its child can nest inside, and its closing text
                // goes in front of what is there. Two levels give "}]" and then "}", closing the
                // inner object, the children array and the outer object.
                close = (d ? "}]" : "}") + close;
            }
            scene += close;
        }
        std::ofstream(options.contentRoot / file) << scene << "]}";
    }
    Runtime rt;
    for (auto _ : state) {
        SceneLoadResult r = LoadSceneFiles(rt, "Scaled", {file}, options);
        if (!r.scene) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(r.scene);
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_LoadScaledScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One shipped scene, switched to by name in the headless game host (as a scene change would).
void LoadShipped(benchmark::State& state, GameHost* host, std::string name) {
    for (auto _ : state) {
        if (!host->runtime().LoadSceneNow(name)) {
            state.SkipWithError(("cannot load \"" + name + "\"; see player.log").c_str());
            return;
        }
    }
    state.counters["peak_rss_MB"] = PeakRssMb();
}

}  // namespace
}  // namespace parkade

// A main of its own, because the shipped scenes' names are known only once a host exists, and they
// must be registered before the run. If the host cannot be made, the generated scenes are still
// measured.
int main(int argc, char** argv) {
    using namespace parkade;
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<GameHost> host;
    char dataDir[] = "/tmp/parkade-bench-data-XXXXXX";
    try {
        if (!::mkdtemp(dataDir)) throw std::runtime_error("mkdtemp failed");
        HostConfig config;
        config.dataDir = fs::path(dataDir);
        config.inMemoryPrefs = true;
        host = std::make_unique<GameHost>(std::move(config));
        for (const std::string& name : host->runtime().scenes().Names())
            benchmark::RegisterBenchmark(("BM_LoadShippedScene/" + name).c_str(), LoadShipped,
                                         host.get(), name)
                ->Unit(benchmark::kMillisecond);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shipped scenes not benchmarked: %s\n", e.what());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The registered benchmarks hold a raw pointer to the host, so it goes only after the run, and
    // before the data folder it was given is deleted.
    host.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::remove_all(WriteGeneratedContent(), ec);
    return 0;
}

// Building the frame of the real "Game Play" scene (every vehicle, level, HUD and window in it)
// with the car driving, drawn between physics steps or not: time per draw item, and the heap
// allocations a steady frame makes (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/game_host.h"
#include "app/interpolated_drawing.h"
#include "bench/allocation_count.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/render_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render_backend/null_renderer.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

struct Drive {
    std::unique_ptr<GameHost> host;
    std::unique_ptr<NullRenderer> renderer = std::make_unique<NullRenderer>();
    RenderSystem* render = nullptr;

    Drive(const fs::path& dataDir, bool blend, int warmUp) {
        HostConfig config;
        config.dataDir = dataDir;
        config.inMemoryPrefs = true;
        config.seed = 1;
        host = std::make_unique<GameHost>(std::move(config));
        Runtime& rt = host->runtime();
        AssetLibrary& a = host->assets();
        render = &rt.AddSystem<RenderSystem>(
            rt, *renderer,
            RenderSystem::Assets{[&a](std::string_view n) { return a.Mesh(n); },
                                 [&a](std::string_view n) { return a.Texture(n); },
                                 [&a](std::string_view n) { return a.Sprite(n); }, {}, {}});
        if (blend) DrawBodiesBetweenSteps(rt, *render);
        rt.prefs().SetInt("Level", 1);
        rt.prefs().SetInt("Vehicle", 1);
        if (!rt.LoadSceneNow("Game Play")) throw std::runtime_error("cannot load \"Game Play\"");
        // Under way, on a frame between two steps: the car is drawn away from its transform.
        // After a second the level's cones are still awake (blended too); after four they sleep.
        CarController* car = rt.GetService<ControllerSettings>().playerCar();
        if (!car) throw std::runtime_error("no player car in \"Game Play\"");
        car->SetOverrideInput(1, 0, 0);
        for (int i = 0; i < warmUp; ++i) rt.RunFrame(1.0 / 60);
    }
    ~Drive() { host.reset(); }  // the render system goes before its renderer
};

void BuildFrame(benchmark::State& state, const fs::path* dataDir, bool blend, int warmUp) {
    Drive drive(*dataDir, blend, warmUp);
    size_t items = drive.render->BuildFrame().items.size();
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        const RenderFrame& f = drive.render->BuildFrame();
        benchmark::DoNotOptimize(f.items.data());
        items = f.items.size();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(items);
    const PhysicsWorld* world = PhysicsWorld::Find(*drive.host->runtime().activeScene());
    state.counters["bodies"] = world ? static_cast<double>(world->bodyCount()) : 0;
    int blended = 0;
    if (world && blend)
        world->ForEachInterpolatedBody(0, [&](SceneObject&, Vec3, Quat) { ++blended; });
    state.counters["blended"] = blended;
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["per_item"] =
        benchmark::Counter(frames * static_cast<double>(items),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace
}  // namespace parkade

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    char dataDir[] = "/tmp/parkade-bench-drawing-XXXXXX";
    if (!::mkdtemp(dataDir)) return 1;
    const fs::path dir(dataDir);
    int rc = 0;
    try {
        benchmark::RegisterBenchmark("BM_BuildFrameGamePlay/blended/1s", parkade::BuildFrame, &dir,
                                     true, 61);
        benchmark::RegisterBenchmark("BM_BuildFrameGamePlay/blended/4s", parkade::BuildFrame, &dir,
                                     true, 241);
        benchmark::RegisterBenchmark("BM_BuildFrameGamePlay/plain/4s", parkade::BuildFrame, &dir,
                                     false, 241);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_drawing: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}

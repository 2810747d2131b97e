// Park assist's share of a frame in the real "Game Play", with the car crawling towards a wall so
// that every part of it works: the path marks placed, eight sensor rays cast, the lights set and
// the bay hint written. Also the heap allocations it makes per frame (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/game_host.h"
#include "bench/allocation_count.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/physics/shape_colliders.h"
#include "game/assist/park_assist.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

void AssistFrame(benchmark::State& state, const fs::path* dataDir) {
    HostConfig config;
    config.dataDir = *dataDir;
    config.inMemoryPrefs = true;
    config.seed = 1;
    GameHost host(std::move(config));
    Runtime& rt = host.runtime();
    rt.prefs().SetInt("Level", 1);
    rt.prefs().SetInt("Vehicle", 1);
    rt.prefs().SetInt("ShowSettingDialogue", 1);
    if (!rt.LoadSceneNow("Game Play")) throw std::runtime_error("cannot load \"Game Play\"");
    CarController* car = rt.GetService<ControllerSettings>().playerCar();
    ParkAssist* assist = nullptr;
    rt.activeScene()->ForEachObject([&assist](SceneObject& o) {
        if (!assist) assist = o.GetComponent<ParkAssist>();
    });
    if (!car || !assist) throw std::runtime_error("no car or no park assist in \"Game Play\"");
    for (int i = 0; i < 30; ++i) rt.RunFrame(1.0 / 60);
    SceneObject& wall = rt.activeScene()->CreateObject("Wall");
    wall.AddComponent<BoxCollider>().SetSize({8, 3, 0.2f});
    wall.SetPosition(car->object().TransformPoint({0, 0.5f, assist->bodyMax().z + 1}));
    wall.SetRotation(car->object().rotation());
    car->SetOverrideInput(0, 0, 0.4f);
    for (int i = 0; i < 30; ++i) rt.RunFrame(1.0 / 60);
    const uint64_t before = AllocationCount();
    for (auto _ : state) assist->Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["nearest_m"] = std::min(assist->distances()[0], assist->distances()[1]);
}

}  // namespace
}  // namespace parkade

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    char dataDir[] = "/tmp/parkade-bench-assist-XXXXXX";
    if (!::mkdtemp(dataDir)) return 1;
    const fs::path dir(dataDir);
    int rc = 0;
    try {
        benchmark::RegisterBenchmark("BM_ParkAssistFrame", parkade::AssistFrame, &dir);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_assist: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}

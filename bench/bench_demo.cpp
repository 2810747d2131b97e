// The headless all-levels demo (`parkade --demo --headless --all-levels`): every level of
// "Game Play" played by the autopilot with vehicle 1, on the fixed 1/60 s frame clock with the
// real physics. Reports the simulated game seconds and how many times faster than real time
// they ran; the target is all twenty levels in under 20 s of wall time. And one steady frame of
// it: its time and what it allocates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/game_host.h"
#include "app/run_demo.h"
#include "bench/allocation_count.h"
#include "engine/audio_backend/audio_backend.h"

namespace parkade {
namespace {

void BM_DemoAllLevels(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("parkade_bench_demo_" + std::to_string(::getpid()));
    double simulated = 0, wall = 0;
    size_t levels = 0, won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        HostConfig config;
        config.dataDir = dataDir;
        config.seed = 1;
        auto host = std::make_unique<GameHost>(std::move(config));
        Options o;
        o.headless = o.demo = o.allLevels = true;
        std::ostringstream out;
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        RunDemo(*host, o, out);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        for (const DemoLevelResult& r : host->runtime().System<DemoDirector>()->results()) {
            simulated += r.simulated;
            ++levels;
            won += r.outcome == LevelOutcome::Complete ? 1 : 0;
        }
        host.reset();
        state.ResumeTiming();
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    const double runs = static_cast<double>(state.iterations());
    state.counters["levels"] = static_cast<double>(levels) / runs;
    state.counters["won"] = static_cast<double>(won) / runs;
    state.counters["simulated_s"] = simulated / runs;
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_DemoAllLevels)->Unit(benchmark::kSecond)->Iterations(3);

// One frame of the headless demo on level 1 with vehicle 1, the car under way (from 2 s after
// the load on), and what such a frame allocates.
void BM_DemoFrame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("parkade_bench_demo_frame_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    HostConfig config;
    config.dataDir = dataDir;
    config.seed = 1;
    auto host = std::make_unique<GameHost>(std::move(config));
    Runtime& rt = host->runtime();
    PrepareHeadlessDemo(rt);
    std::ostringstream out;
    rt.AddSystem<DemoDirector>(rt, std::vector<int>{1}, false, 1, 0.0, &out).Start();
    if (!rt.LoadSceneNow("Game Play")) {
        state.SkipWithError("\"Game Play\" did not load");
        return;
    }
    constexpr double kDt = 1.0 / 60;
    for (int i = 0; i < 120; ++i) rt.RunFrame(kDt);
    const uint64_t before = AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        rt.RunFrame(kDt);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCount() - before) / std::max(frames, 1);
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
// 8 s of level 1, well before the autopilot wins it.
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond)->Iterations(480);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();

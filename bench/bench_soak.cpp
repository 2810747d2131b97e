// Memory over a long session: the twenty levels loaded one after another in a window on the
// machine's display (run under Xvfb where there is none), each shown for a few frames, then all
// twenty again. Resident memory after the first round and after the second must match: what
// one round of loads leaves behind, the next would too. Also prints the process's memory
// against a bare GL window's (glxgears) on the same driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "bench/windowed_game.h"
#include "bench/process_memory.h"

namespace parkade {
namespace {

constexpr int kLevels = 20;

void BM_SoakTwentyLevelLoads(benchmark::State& state) {
    WindowedGame game;
    std::string error;
    if (!game.Open("soak", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Runtime& rt = game.host->runtime();
    WindowLoop loop(*game.host, game.window);
    auto round = [&] {
        for (int level = 1; level <= kLevels; ++level) {
            game.options.level = level;
            game.host->FirstScene(game.options);
            if (!rt.LoadSceneNow("Game Play")) return false;
            for (int frame = 0; frame < 5 && loop.Step(); ++frame) {}
        }
        return true;
    };
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("a level did not load; see player.log");
            break;
        }
        const double first = ResidentMb(::getpid());
        if (!round()) {
            state.SkipWithError("a level did not load; see player.log");
            break;
        }
        const double second = ResidentMb(::getpid());
        state.counters["rss_after_20_mb"] = first;
        state.counters["rss_after_40_mb"] = second;
        state.counters["growth_mb"] = second - first;
        if (double bare = BareGlWindowResidentMb(); bare > 0) {
            state.counters["bare_gl_rss_mb"] = bare;
            state.counters["rss_vs_bare_gl"] = second / bare;
        }
        if (double bare = BareGlWindowResidentMb(kGameWindowGeometry); bare > 0) {
            state.counters["bare_gl_same_size_rss_mb"] = bare;
            state.counters["rss_vs_bare_gl_same_size"] = second / bare;
        }
    }
}
BENCHMARK(BM_SoakTwentyLevelLoads)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();

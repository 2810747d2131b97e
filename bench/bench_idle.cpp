// CPU while nothing moves: the real window loop (pacer, unchanged-frame skipping) in a window on
// the machine's display (run under Xvfb on a machine without one), for a few seconds in each
// still state of the game, with the process's CPU time read from /proc (the software
// rasteriser's threads included). The target is at most 10 % of one core. A running level is
// measured too, held at the display's rate. The result windows are measured once the view behind
// them has come to rest (it orbits the car until the player has done nothing for a while).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "bench/process_memory.h"
#include "bench/windowed_game.h"
#include "engine/core/scene_object.h"
#include "game/level/end_of_level_rest.h"
#include "game/level/game_manager.h"

namespace parkade {
namespace {

template <class T>
T* Find(Runtime& rt) {
    Scene* scene = rt.activeScene();
    if (!scene) return nullptr;
    T* found = nullptr;
    scene->ForEachObject([&found](SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

GameManager* Manager(Runtime& rt) { return Find<GameManager>(rt); }

// Ends the level as `end` does and waits until its view rests.
bool EndAndRest(Runtime& rt, double& settle, void (*end)(GameManager&)) {
    GameManager* gm = Manager(rt);
    const EndOfLevelRest* rest = Find<EndOfLevelRest>(rt);
    if (!gm || !rest) return false;
    end(*gm);
    settle += rest->restAfterSeconds;
    return true;
}

// Brings the game into the state under test (false: it cannot here), lets it settle for two
// seconds (and whatever more `enter` adds), then measures three.
void MeasureIdle(benchmark::State& state, const std::string& scene,
                 const std::function<bool(Runtime&, double& settle)>& enter) {
    WindowedGame game;
    std::string error;
    if (!game.Open("idle", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Runtime& rt = game.host->runtime();
    if (!rt.scenes().Find(scene) || !rt.LoadSceneNow(scene)) {
        state.SkipWithError(("no scene " + scene).c_str());
        return;
    }
    WindowLoop loop(*game.host, game.window);
    auto runFor = [&loop](double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && loop.Step()) {}
    };
    runFor(0.5);
    double settle = 2;
    if (!enter(rt, settle)) {
        state.SkipWithError("the game did not reach the state");
        return;
    }
    runFor(settle);
    for (auto _ : state) {
        const int frames = loop.frames(), drawn = loop.framesDrawn();
        const double cpu = CpuSeconds(::getpid());
        const auto start = std::chrono::steady_clock::now();
        runFor(3);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_percent_of_core"] = 100 * (CpuSeconds(::getpid()) - cpu) / wall;
        state.counters["frames_per_s"] = (loop.frames() - frames) / wall;
        state.counters["drawn_per_s"] = (loop.framesDrawn() - drawn) / wall;
    }
}

void BM_IdlePaused(benchmark::State& state) {
    MeasureIdle(state, "Game Play", [](Runtime& rt, double&) {
        GameManager* gm = Manager(rt);
        if (gm) gm->Pause();
        return gm != nullptr;
    });
}

void BM_IdleLevelCompleteWindow(benchmark::State& state) {
    MeasureIdle(state, "Game Play", [](Runtime& rt, double& settle) {
        return EndAndRest(rt, settle, [](GameManager& gm) { gm.LevelComplete = true; });
    });
}

void BM_IdleLevelFailedWindow(benchmark::State& state) {
    MeasureIdle(state, "Game Play", [](Runtime& rt, double& settle) {
        return EndAndRest(rt, settle, [](GameManager& gm) { gm.GameOver = true; });
    });
}

// The menus the game starts in, where they are part of the build.
void BM_IdleMenu(benchmark::State& state) {
    MeasureIdle(state, "Selection", [](Runtime&, double&) { return true; });
}

void BM_LevelRunning(benchmark::State& state) {
    MeasureIdle(state, "Game Play", [](Runtime& rt, double&) { return Manager(rt) != nullptr; });
}

BENCHMARK(BM_IdlePaused)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleLevelCompleteWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleLevelFailedWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleMenu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LevelRunning)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();

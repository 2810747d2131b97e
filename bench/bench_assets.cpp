// Time to generate the game's art in code: everything once (a cold start), and what the
// "Game Play" scene's first frame needs (one vehicle, its wheel, the course props, one
// environment's road, ground and sky, the driving interface and its sounds).
#include <benchmark/benchmark.h>

#include "tests/art/game_art_library.h"

namespace {

void BM_BuildEveryAsset(benchmark::State& state) {
    for (auto _ : state) {
        parkade::GameArtLibrary lib;
        lib.BuildAll();
        benchmark::DoNotOptimize(lib.Mesh("bus"));
    }
}
BENCHMARK(BM_BuildEveryAsset)->Unit(benchmark::kMillisecond);

void BM_BuildGamePlaySet(benchmark::State& state) {
    for (auto _ : state) {
        parkade::GameArtLibrary lib;
        for (const char* m :
             {"car_compact", "wheel", "road_straight", "ground", "traffic_cone", "barrier_post",
              "barrier_arm", "coin", "bay_outline_car", "tree", "finish_arch", "building_small"})
            benchmark::DoNotOptimize(lib.Mesh(m));
        for (const char* t : {"road_nature", "grass", "sky_nature", "paint_1", "bay_marking"})
            benchmark::DoNotOptimize(lib.Texture(t));
        for (const char* s :
             {"panel", "button", "pause", "pedal_gas", "pedal_brake", "steering_wheel",
              "gear_drive", "gear_reverse", "coin_icon", "health_icon", "bar_fill"})
            benchmark::DoNotOptimize(lib.Sprite(s));
        for (const char* s : {"engine_loop", "coin", "hit", "tyre_squeal"})
            benchmark::DoNotOptimize(lib.Sound(s));
    }
}
BENCHMARK(BM_BuildGamePlaySet)->Unit(benchmark::kMillisecond);

// Each kind on its own, to see where the time goes.
template <class F>
void BuildKind(benchmark::State& state, F each) {
    for (auto _ : state) {
        parkade::GameArtLibrary lib;
        each(lib);
    }
}
void BM_Meshes(benchmark::State& s) {
    BuildKind(s, [](auto& lib) {
        for (auto n : lib.MeshNames()) benchmark::DoNotOptimize(lib.Mesh(n));
    });
}
void BM_Textures(benchmark::State& s) {
    BuildKind(s, [](auto& lib) {
        for (auto n : lib.TextureNames()) benchmark::DoNotOptimize(lib.Texture(n));
    });
}
void BM_Sprites(benchmark::State& s) {
    BuildKind(s, [](auto& lib) {
        for (auto n : lib.SpriteNames()) benchmark::DoNotOptimize(lib.Sprite(n));
    });
}
void BM_Sounds(benchmark::State& s) {
    BuildKind(s, [](auto& lib) {
        for (auto n : lib.SoundNames()) benchmark::DoNotOptimize(lib.Sound(n));
    });
}
BENCHMARK(BM_Meshes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

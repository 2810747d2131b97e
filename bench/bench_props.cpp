// Content that grows: "Game Play" level 1 in a real window with 4,000 more static props (trees,
// lamp posts, boxes, cones, barrier posts) scattered over the ground around it, generated here and
// never shipped. Measures the main thread's CPU time per drawn frame (the game, the frame's
// description and the GL driver's front end; a software rasteriser's threads are not in it) and
// the draw calls the frame makes. Target: under 16.7 ms a frame. Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>

#include <random>

#include "bench/windowed_game.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/graphics_components.h"
#include "engine/graphics/render_system.h"

namespace parkade {
namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void AddProps(Scene& scene, int count) {
    struct Prop {
        const char* mesh;
        const char* material;
        float scale;
    };
    static constexpr Prop kProps[] = {{"tree", "Tree", 1},          {"lamp_post", "Lamp", 1},
                                      {"box", "Building", 3},       {"traffic_cone", "Cone", 1},
                                      {"barrier_post", "Barrier", 1}, {"box", "Marker", 1}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-150, 150), turn(0, 360);
    SceneObject& root = scene.CreateObject("Bench Props");
    for (int i = 0; i < count; ++i) {
        const Prop& p = kProps[static_cast<size_t>(i) % std::size(kProps)];
        float x = across(random), z = across(random);
        if (x > -12 && x < 12) x += x < 0 ? -12 : 12;  // off the road
        SceneObject& o = root.AddChild("Prop");
        o.SetLocalPosition({x, 0, z});
        o.SetLocalRotation(Quat::Euler({0, turn(random), 0}));
        o.SetLocalScale({p.scale, p.scale, p.scale});
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh.name = p.mesh;
        r.material.name = p.material;
    }
}

void BM_Level1With4000Props(benchmark::State& state) {
    WindowedGame game;
    std::string error;
    if (!game.Open("props", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Runtime& rt = game.host->runtime();
    if (!rt.LoadSceneNow("Game Play")) {
        state.SkipWithError("no \"Game Play\"");
        return;
    }
    AddProps(*rt.activeScene(), 4000);
    Renderer& renderer = *game.window.renderer;
    auto frame = [&] {
        renderer.Invalidate();  // a still frame is drawn too: drawing is what is measured
        rt.RunFrame(1.0 / 60);
        game.window.window->SwapBuffers();
    };
    for (int i = 0; i < 180; ++i) frame();  // uploads, shaders, anything that settles
    for (auto _ : state) {
        const double cpu = ThreadCpuMs();
        frame();
        state.SetIterationTime((ThreadCpuMs() - cpu) / 1e3);
    }
    const RenderStats& s = renderer.LastStats();
    state.counters["drawn"] = s.drawn;
    state.counters["culled"] = s.culled;
    state.counters["shadow_casters"] = s.shadowCasters;
    state.counters["too_small"] = s.tooSmall;
    state.counters["far"] = s.far;
}

BENCHMARK(BM_Level1With4000Props)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();

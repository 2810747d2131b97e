// Frame time of the GL renderer for a 1280×720 frame with about 300 draw items, a shadow-casting
// sun, fog and an interface panel with text, per quality level. Needs a display or SDL's
// offscreen driver: `xvfb-run -a build/<dir>/bench/bench_render` or
// `SDL_VIDEODRIVER=offscreen build/<dir>/bench/bench_render`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/allocation_count.h"
#include "engine/platform/sdl_window.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/render_backend/quality.h"
#include "tests/gl/test_scene.h"

namespace parkade {
namespace {

struct Gpu {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    testscene::Scene scene;
};

Gpu* Open() {
    static Gpu gpu;
    static bool tried = false;
    if (tried) return gpu.renderer ? &gpu : nullptr;
    tried = true;
    WindowConfig config;
    config.state.width = 1280;
    config.state.height = 720;
    config.vsync = false;
    config.highDpi = false;
    std::string error;
    gpu.window = SdlWindow::Create(config, error);
    if (!gpu.window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    auto fonts = FontSet::LoadDefault(error);
    gpu.renderer = CreateGlRenderer(std::move(fonts), error);
    if (!gpu.renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    std::fprintf(stderr, "%s\n%s\n", gpu.window->Describe().c_str(),
                 gpu.renderer->Description().c_str());
    gpu.scene = testscene::Register(*gpu.renderer);
    return &gpu;
}

void BM_Frame1280x720(benchmark::State& state) {
    Gpu* gpu = Open();
    if (!gpu) {
        state.SkipWithError("no GL window");
        return;
    }
    int level = static_cast<int>(state.range(0));
    gpu->renderer->SetQuality(level);
    RenderFrame frame = testscene::Frame(gpu->scene, 1280, 720, 296);
    gpu->renderer->Render(frame);  // applies the level, allocates targets
    const uint64_t allocations = AllocationCount();
    for (auto _ : state) {
        gpu->renderer->Invalidate();  // the same frame each time, drawn each time
        gpu->renderer->Render(frame);
        gpu->window->SwapBuffers();
    }
    // Ours only (operator new): a steady frame should allocate nothing.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - allocations) /
        static_cast<double>(state.iterations());
    const RenderStats& s = gpu->renderer->LastStats();
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["drawn"] = s.drawn;
    state.counters["shadowCasters"] = s.shadowCasters;
    state.SetLabel(std::string(QualityAt(level).name));
}
BENCHMARK(BM_Frame1280x720)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();

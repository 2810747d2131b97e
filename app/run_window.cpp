#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/game_host.h"
#include "app/run_demo.h"
#include "app/replay_watch.h"
#include "app/run_modes.h"
#include "app/startup_report.h"
#include "app/startup_trace.h"
#include "app/window_loop.h"
#include "app/window_state_file.h"
#include "engine/assets/png_writer.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/sdl_window.h"

namespace parkade {
namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Renders the running scene as fast as it can for `seconds` and prints frame-time figures. CPU
// times are printed beside the wall times because they hold on a busy machine: the main thread's
// (the game and the driver's front end) and the whole process's per frame (with a software
// rasteriser's worker threads, which do most of its drawing).
int BenchRender(Runtime& rt, SdlWindow& window, Renderer& renderer, RenderSystem& render,
                double seconds) {
    window.SetVsync(false);
    std::vector<double> ms, cpu;
    auto start = std::chrono::steady_clock::now();
    auto last = start;
    double lastCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID), processStart = 0;
    while (std::chrono::duration<double>(last - start).count() < seconds) {
        window.PumpEvents(rt.input(), 1.0f / 60);
        rt.input().SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
        render.SetOutputSize(window.DrawableWidth(), window.DrawableHeight());
        renderer.Invalidate();  // a still frame is drawn too: drawing is what is timed
        rt.RunFrame(1.0 / 60);  // the same simulated step every frame: only drawing is timed
        window.SwapBuffers();
        auto now = std::chrono::steady_clock::now();
        double nowCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (ms.size() == 10) processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        cpu.push_back(nowCpu - lastCpu);
        last = now;
        lastCpu = nowCpu;
    }
    auto summary = [](std::vector<double>& v, double q) {
        if (v.size() > 10) v.erase(v.begin(), v.begin() + 10);  // shader and upload warm-up
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    double processPerFrame = ms.size() > 10 ? (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart) /
                                                  static_cast<double>(ms.size() - 10)
                                            : 0.0;
    std::vector<double> cpuCopy = cpu;
    double median = summary(ms, 0.5), p95 = summary(ms, 0.95);
    double cpuMedian = summary(cpu, 0.5), cpuP95 = summary(cpuCopy, 0.95);
    const RenderStats& s = renderer.LastStats();
    std::printf(
        "renderer: %s\nsize: %dx%d\nquality: %d\nframes: %zu\nmedian: %.2f ms\np95: %.2f ms\n"
        "main thread cpu median: %.2f ms\nmain thread cpu p95: %.2f ms\n"
        "process cpu per frame: %.2f ms\n"
        "drawn: %d\nculled: %d\nshadow casters: %d\nlocal lights: %d\nui quads: %d\n"
        "ui glyphs: %d\n",
        renderer.Description().c_str(), window.DrawableWidth(), window.DrawableHeight(),
        renderer.Quality(), ms.size(), median, p95, cpuMedian, cpuP95, processPerFrame, s.drawn,
        s.culled, s.shadowCasters, s.localLights, s.uiQuads, s.uiGlyphs);
    return 0;
}

}  // namespace

int RunWindow(GameHost& host, const Options& o) {
    Runtime& rt = host.runtime();
    // The music and effects are synthesised while the window and its GL context come up.
    host.assets().BuildSoundsAhead();
    GameWindow gw;
    std::string error;
    if (!OpenGameWindow(host, o, gw, error)) {
        std::cerr << "parkade: " << error << "\n";
        return 1;
    }
    // A replay still watched when the window closes goes before the renderer it draws into.
    struct WatchEnd {
        GameHost& host;
        ~WatchEnd() {
            host.StopWatching();
            host.SetReplayOutput({});
        }
    } watchEnd{host};
    if (o.demo) StartWindowDemo(host, o);
    std::string first = host.FirstScene(o);
    if (!LoadFirstScene(host, first, "parkade")) return 1;
    StartupTrace::Mark("first scene");

    if (o.benchRender) return BenchRender(rt, *gw.window, *gw.renderer, *gw.render, *o.benchRender);

    WindowLoop loop(host, gw);
    while (loop.Step()) {
        if (o.screenshot && loop.frames() >= o.frames) {
            bool ok = WritePng(*o.screenshot, gw.renderer->Screenshot());
            if (!ok) std::cerr << "parkade: cannot write " << o.screenshot->string() << "\n";
            SaveWindowState(host.dataFolder(), gw.window->State());
            return ok ? 0 : 1;
        }
    }
    SaveWindowState(host.dataFolder(), gw.window->State());
    return 0;
}

}  // namespace parkade

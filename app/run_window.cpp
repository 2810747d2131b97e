#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>
#include <thread>

#include "app/game_host.h"
#include "app/run_demo.h"
#include "app/run_modes.h"
#include "app/startup_report.h"
#include "app/window_drawing.h"
#include "app/window_state_file.h"
#include "engine/assets/png_writer.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/font.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/quality.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/ui_system.h"
#include "engine/graphics/display_settings.h"
#include "game/settings/display_toggles.h"
#include "game/settings/graphics_settings.h"

namespace parkade {
namespace {

bool OffscreenWanted(const Options& o) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view asked = driver ? driver : "";
    return o.screenshot || o.benchRender || asked == "offscreen" || asked == "dummy";
}

std::filesystem::path ScreenshotName(const std::filesystem::path& folder) {
    for (int i = 1;; ++i) {
        auto p = folder / ("screenshot-" + std::to_string(i) + ".png");
        if (!std::filesystem::exists(p)) return p;
    }
}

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
    WindowConfig config;
    config.state = LoadWindowState(host.dataFolder());
    DisplaySettings& display = rt.GetService<DisplaySettings>();
    display.vsync = o.vsync && VsyncChosen(rt.prefs());
    display.fullscreen = config.state.fullscreen;
    config.vsync = display.vsync;
    std::string error;
    auto window = SdlWindow::Create(config, error);
    if (!window) {
        std::cerr << "parkade: cannot open a window: " << error
                  << "\n(use --headless on a machine without a display)\n";
        return 1;
    }
    rt.log().Write(window->Describe());
    // SDL falls back to an invisible window when there is no display. That is what a screenshot
    // run or an explicit SDL_VIDEODRIVER=offscreen wants; a player would wait for nothing.
    if (window->Offscreen() && !OffscreenWanted(o)) {
        std::cerr << "parkade: no display found (is DISPLAY or WAYLAND_DISPLAY set?); use "
                     "--headless to run without one, or SDL_VIDEODRIVER=offscreen for an "
                     "invisible window\n";
        return 1;
    }

    std::shared_ptr<const FontSet> fonts = FontSet::LoadDefault(error);
    if (!fonts) rt.log().Write("Interface fonts not found: " + error);
    auto renderer = CreateGlRenderer(fonts, error);
    if (!renderer) {
        std::cerr << "parkade: cannot start the renderer: " << error << "\n";
        return 1;
    }
    LogStartLine(host, renderer->Description());
    // The player's pick, else the level that suits the renderer (the software level without a GPU).
    int quality = ChosenGraphicsLevel(rt.prefs(), renderer->DefaultQuality());
    SetQualityLevel(rt, quality);
    rt.log().Write("Graphics quality " + std::to_string(quality) + " (" +
                   std::string(QualityAt(quality).name) + ")");
    RenderSystem& render = StartDrawing(host, *renderer, fonts);

    if (o.demo) StartWindowDemo(host, o);
    std::string first = host.FirstScene(o);
    if (!LoadFirstScene(host, first, "parkade")) return 1;

    if (o.benchRender) return BenchRender(rt, *window, *renderer, render, *o.benchRender);

    FrameClock clock = FrameClock::Real();
    SoundSystem* sound = rt.System<SoundSystem>();
    int frame = 0;
    while (!rt.quitRequested()) {
        double dt = clock.Tick();
        for (WindowEventKind e : window->PumpEvents(rt.input(), static_cast<float>(dt))) {
            switch (e) {
                case WindowEventKind::QuitRequested: rt.RequestQuit(); break;
                case WindowEventKind::Minimized:
                    if (sound) sound->SetSuspended(true);
                    rt.applicationPause().Invoke(true);
                    break;
                case WindowEventKind::Restored:
                    if (sound) sound->SetSuspended(false);
                    rt.applicationPause().Invoke(false);
                    break;
                case WindowEventKind::FocusLost: rt.applicationPause().Invoke(true); break;
                case WindowEventKind::FocusGained: rt.applicationPause().Invoke(false); break;
                case WindowEventKind::FullscreenChanged:
                    display.fullscreen = window->State().fullscreen;
                    break;
                default: break;
            }
        }
        if (rt.quitRequested()) break;
        if (display.TakeChanges()) {  // asked for by the settings window last frame
            window->SetFullscreen(display.fullscreen);
            window->SetVsync(display.vsync);
        }
        // The engine pauses nothing by itself when minimised (the game hears the application
        // pause and decides); it only slows to 20 frames a second and skips showing them.
        const bool hidden = window->Minimized();
        if (hidden) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rt.input().SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        render.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
        rt.RunFrame(dt);
        ++frame;
        if (UiSystem* ui = rt.System<UiSystem>()) window->SetTextInput(ui->WantsTextInput());
        bool wantShot = rt.input().GetKeyDown(Key::F12);
        if (o.screenshot && frame >= o.frames) {
            bool ok = WritePng(*o.screenshot, renderer->Screenshot());
            if (!ok) std::cerr << "parkade: cannot write " << o.screenshot->string() << "\n";
            SaveWindowState(host.dataFolder(), window->State());
            return ok ? 0 : 1;
        }
        if (wantShot) {
            auto path = ScreenshotName(host.dataFolder());
            if (WritePng(path, renderer->Screenshot()))
                rt.log().Write("Screenshot saved to " + path.string());
            else
                rt.log().Write("Screenshot could not be written to " + path.string());
        }
        if (!hidden) window->SwapBuffers();
    }
    SaveWindowState(host.dataFolder(), window->State());
    return 0;
}

}  // namespace parkade

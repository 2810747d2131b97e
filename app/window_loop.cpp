#include "app/window_loop.h"

#include <cstdio>
#include <thread>

#include "app/game_host.h"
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

namespace parkade {
namespace {

std::filesystem::path ScreenshotName(const std::filesystem::path& folder) {
    for (int i = 1;; ++i) {
        auto p = folder / ("screenshot-" + std::to_string(i) + ".png");
        if (!std::filesystem::exists(p)) return p;
    }
}

}  // namespace

bool OpenGameWindow(GameHost& host, const Options& o, GameWindow& out, std::string& error) {
    Runtime& rt = host.runtime();
    WindowConfig config;
    config.state = LoadWindowState(host.dataFolder());
    config.vsync = o.vsync;
    out.window = SdlWindow::Create(config, error);
    if (!out.window) {
        error = "cannot open a window: " + error + "\n(use --headless on a machine without a display)";
        return false;
    }
    rt.log().Write(out.window->Describe());

    std::string fontError;
    std::shared_ptr<const FontSet> fonts = FontSet::LoadDefault(fontError);
    if (!fonts) rt.log().Write("Interface fonts not found: " + fontError);
    out.renderer = CreateGlRenderer(fonts, error);
    if (!out.renderer) {
        error = "cannot start the renderer: " + error;
        return false;
    }
    rt.log().Write("Renderer: " + out.renderer->Description());
    // Until the player picks one, the level suits the renderer (the software level without a GPU).
    int quality = out.renderer->DefaultQuality();
    SetQualityLevel(rt, quality);
    rt.log().Write("Graphics quality " + std::to_string(quality) + " (" +
                   std::string(QualityAt(quality).name) + ")");
    out.render = &StartDrawing(host, *out.renderer, std::move(fonts));
    return true;
}

WindowLoop::WindowLoop(GameHost& host, GameWindow& window, const Options& o)
    : host_(host),
      window_(window),
      sound_(host.runtime().System<SoundSystem>()),
      pacer_({window.window->RefreshRate(), o.vsync, window.window->Vsync()}) {}

void WindowLoop::HandleWindowEvents(double dt) {
    Runtime& rt = host_.runtime();
    for (WindowEventKind e : window_.window->PumpEvents(rt.input(), static_cast<float>(dt))) {
        switch (e) {
            case WindowEventKind::QuitRequested: rt.RequestQuit(); break;
            case WindowEventKind::Minimized:
                if (sound_) sound_->SetSuspended(true);
                rt.applicationPause().Invoke(true);
                break;
            case WindowEventKind::Restored:
                if (sound_) sound_->SetSuspended(false);
                rt.applicationPause().Invoke(false);
                window_.renderer->Invalidate();
                break;
            case WindowEventKind::Exposed: window_.renderer->Invalidate(); break;
            case WindowEventKind::FocusLost: rt.applicationPause().Invoke(true); break;
            case WindowEventKind::FocusGained: rt.applicationPause().Invoke(false); break;
            default: break;
        }
    }
}

void WindowLoop::ReportStartUp() {
    if (inputReadyShown_) return;
    Runtime& rt = host_.runtime();
    auto stamp = [] {
        const double s = std::chrono::duration<double>(
                             std::chrono::steady_clock::now().time_since_epoch()).count();
        char text[32];
        std::snprintf(text, sizeof text, "%.6f s", s);
        return std::string(text);
    };
    if (drawn_ == 1) rt.log().Write(kFirstPictureLine + stamp());
    // A loading screen's frames take no input; the scene it loads does.
    if (!rt.sceneLoadUnderWay()) {
        rt.log().Write(kFirstInputLine + stamp());
        inputReadyShown_ = true;
    }
}

bool WindowLoop::Step() {
    Runtime& rt = host_.runtime();
    SdlWindow& window = *window_.window;
    const auto start = FramePacer::Clock::now();
    double dt = clock_.Tick();
    HandleWindowEvents(dt);
    if (rt.quitRequested()) return false;
    // The engine pauses nothing by itself when minimised (the game hears the application
    // pause and decides); it only slows to 20 frames a second and skips showing them.
    const bool hidden = window.Minimized();
    if (hidden) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rt.input().SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
    window_.render->SetOutputSize(window.DrawableWidth(), window.DrawableHeight());
    rt.RunFrame(dt);
    ++frames_;
    if (UiSystem* ui = rt.System<UiSystem>()) window.SetTextInput(ui->WantsTextInput());
    if (rt.input().GetKeyDown(Key::F12)) {
        auto path = ScreenshotName(host_.dataFolder());
        if (WritePng(path, window_.renderer->Screenshot())) rt.log().Write("Screenshot saved");
    }
    const bool drew = !hidden && !window_.renderer->LastStats().unchanged;
    if (drew) {
        window.SwapBuffers();
        ++drawn_;
        ReportStartUp();
    }
    if (hidden) return true;
    FramePacer::Wait wait = pacer_.After(start, FramePacer::Clock::now(), drew);
    if (wait.wakeOnInput)
        window.WaitForEvents(std::chrono::duration<double>(wait.until - FramePacer::Clock::now()).count());
    else
        std::this_thread::sleep_until(wait.until);
    return true;
}

}  // namespace parkade

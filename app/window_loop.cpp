/*
 * Opens the game's window with its renderer and then runs frames in it. OpenGameWindow fills a
 * GameWindow, which WindowLoop keeps by reference and so must outlive it. A Step handles window
 * events, runs the host's frame, swaps buffers if the renderer drew something new and waits as the
 * pacer says. Input and screen size go to the runtime in front, which may be a watched replay,
 * while quit requests, pause events and the log belong to the player's own runtime.
 */
#include "app/window_loop.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "app/game_host.h"
#include "app/heap_trim.h"
#include "app/sound_hand_over.h"
#include "app/screenshot_file.h"
#include "app/startup_report.h"
#include "app/startup_trace.h"
#include "app/replay_watch.h"
#include "app/window_drawing.h"
#include "engine/audio_backend/openal_audio.h"
#include "app/window_state_file.h"
#include "engine/graphics/display_settings.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/platform/sdl_window.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/render_backend/quality.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/ui_system.h"
#include "game/icon/app_icon.h"
#include "game/settings/display_toggles.h"
#include "game/settings/graphics_settings.h"

namespace parkade {
namespace {

// Desktops scale the window icon down for title bars and up for task switchers.
constexpr int kWindowIconSize = 128;
// At 60 frames a second a frame lasts 16.7 ms, so a load that uses this whole budget leaves under
// 7 ms for the rest.
constexpr double kLoadBudgetSeconds = 0.010;

// An invisible window is accepted for a screenshot, a render bench or a driver named exactly
// offscreen or dummy. An unset variable gives null, which must not reach the string_view
// constructor.
bool OffscreenWanted(const Options& o) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view asked = driver ? driver : "";
    return o.screenshot || o.benchRender || asked == "offscreen" || asked == "dummy";
}

}  // namespace

bool OpenGameWindow(GameHost& host, const Options& o, GameWindow& out, std::string& error) {
    Runtime& rt = host.runtime();
    WindowConfig config;
    config.state = LoadWindowState(host.dataFolder());
    DisplaySettings& display = rt.GetService<DisplaySettings>();
    // Vertical sync needs both the option and the stored choice. The result is kept in the service
    // because the loop's pacer reads it there later.
    display.vsync = o.vsync && VsyncChosen(rt.prefs());
    display.fullscreen = config.state.fullscreen;
    config.vsync = display.vsync;
    out.window = SdlWindow::Create(config, error);
    StartupTrace::Mark("window");
    if (!out.window) {
        error = "cannot open a window: " + error + "\n(use --headless on a machine without a display)";
        return false;
    }
    // SDL falls back to an invisible window when there is no display. That is what a screenshot
    // run or an explicit SDL_VIDEODRIVER=offscreen wants; a player would wait for nothing.
    if (out.window->Offscreen() && !OffscreenWanted(o)) {
        // The start line is written on this path too, since the usual one comes only once the
        // renderer is up.
        LogStartLine(host, "none (no display)");
        rt.log().Write(out.window->Describe());
        error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?); use --headless to run "
                "without one, or SDL_VIDEODRIVER=offscreen for an invisible window";
        return false;
    }

    out.window->SetIcon(DrawAppIcon(kWindowIconSize));

    std::shared_ptr<const FontSet> fonts = host.fonts();
    std::string fontError;
    if (!fonts) fonts = FontSet::LoadDefault(fontError);
    StartupTrace::Mark("fonts");
    // Missing fonts do not stop the start: the reason is logged and the renderer is created with a
    // null font set.
    if (!fonts) rt.log().Write("Interface fonts not found: " + fontError);
    out.renderer = CreateGlRenderer(fonts, error);
    StartupTrace::Mark("renderer");
    if (!out.renderer) {
        error = "cannot start the renderer: " + error;
        LogStartLine(host, "none (" + error + ")");
        rt.log().Write(out.window->Describe());
        return false;
    }
    LogStartLine(host, out.renderer->Description());
    rt.log().Write(out.window->Describe());
    // The player's pick, else the level that suits the renderer (the software level without a GPU).
    int quality = ChosenGraphicsLevel(rt.prefs(), out.renderer->DefaultQuality());
    SetQualityLevel(rt, quality);
    rt.log().Write("Graphics quality " + std::to_string(quality) + " (" +
                   std::string(QualityAt(quality).name) + ")");
    out.render = &StartDrawing(host, *out.renderer, fonts);
    // The audio opener is passed as a function, so no device is opened here. StartDrawing was
    // given its own copy of the font pointer, so this last use may move it.
    host.SetReplayOutput({out.renderer.get(), std::move(fonts),
                          [] { return OpenAudio(AudioOptions{}).backend; }});
    rt.AddSystem<HeapTrim>();
    if (SoundSystem* sound = rt.System<SoundSystem>())
        rt.AddSystem<SoundHandOver>(host.assets(), *sound);
    StartupTrace::Mark("drawing");
    return true;
}

// PacerConfig() reads window_ and display_, so both must stay declared ahead of pacer_: members
// are initialised in declaration order, whatever the order of this list.
WindowLoop::WindowLoop(GameHost& host, GameWindow& window)
    : host_(host),
      window_(window),
      sound_(host.runtime().System<SoundSystem>()),
      display_(host.runtime().GetService<DisplaySettings>()),
      pacer_(PacerConfig()) {
    // A loading screen's frame has little to draw: most of each frame goes to the load.
    host.runtime().SetBackgroundLoadBudget(kLoadBudgetSeconds);
}

FramePacer::Config WindowLoop::PacerConfig() const {
    return {window_.window->RefreshRate(), display_.vsync, window_.window->Vsync()};
}

void WindowLoop::HandleWindowEvents(double dt) {
    Runtime& rt = host_.runtime();
    for (WindowEventKind e : window_.window->PumpEvents(host_.front().input(), static_cast<float>(dt))) {
        switch (e) {
            case WindowEventKind::QuitRequested: rt.RequestQuit(); break;
            case WindowEventKind::Minimized:
                host_.PauseWatching();
                SuspendSound(true);
                rt.applicationPause().Invoke(true);
                break;
            case WindowEventKind::Restored:
                SuspendSound(false);
                rt.applicationPause().Invoke(false);
                // An unchanged frame is not shown, so without this a still scene could leave the
                // restored window without a new picture.
                window_.renderer->Invalidate();
                break;
            case WindowEventKind::Exposed: window_.renderer->Invalidate(); break;
            case WindowEventKind::FocusLost:
                host_.PauseWatching();
                rt.applicationPause().Invoke(true);
                break;
            case WindowEventKind::FocusGained: rt.applicationPause().Invoke(false); break;
            case WindowEventKind::FullscreenChanged:
                display_.fullscreen = window_.window->State().fullscreen;
                break;
            default: break;
        }
    }
    if (display_.TakeChanges()) {  // asked for by the settings window last frame
        window_.window->SetFullscreen(display_.fullscreen);
        window_.window->SetVsync(display_.vsync);
        // The pacer is rebuilt after the calls above because its settings include the refresh rate
        // and the vsync state that the window now reports.
        pacer_ = FramePacer(PacerConfig());
        window_.renderer->Invalidate();
    }
}

// The sound of what is shown: a watched replay's, while the player's game stays silent under it.
void WindowLoop::SuspendSound(bool suspended) {
    if (SoundSystem* shown = host_.front().System<SoundSystem>()) shown->SetSuspended(suspended);
    if (sound_ && !host_.watching()) sound_->SetSuspended(suspended);
}

// Runs after each picture shown, until the input line has been logged. If no load is under way at
// the first picture, both lines come from that one call; otherwise the second waits for a later
// picture.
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
    if (drawn_ == 1) {
        rt.log().Write(kFirstPictureLine + stamp());
        StartupTrace::Mark("first picture");
    }
    // A loading screen's frames take no input; the scene it loads does.
    if (!rt.sceneLoadUnderWay()) {
        rt.log().Write(kFirstInputLine + stamp());
        StartupTrace::Mark("first input");
        rt.log().Write(StartupTrace::Line());
        inputReadyShown_ = true;
    }
}

bool WindowLoop::Step() {
    Runtime& rt = host_.runtime();
    SdlWindow& window = *window_.window;
    const auto start = FramePacer::Clock::now();
    // The event pump and the frame get the same elapsed time; `start` is taken before both so that
    // the pacer counts their work.
    double dt = clock_.Tick();
    HandleWindowEvents(dt);
    if (rt.quitRequested()) return false;
    // The engine pauses nothing by itself when minimised (the game hears the application
    // pause and decides); it only slows to 20 frames a second and skips showing them.
    const bool hidden = window.Minimized();
    if (hidden) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host_.front().input().SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
    window_.render->SetOutputSize(window.DrawableWidth(), window.DrawableHeight());
    host_.RunFrame(dt);  // the player's game, or the replay watched over it
    ++frames_;
    Runtime& shown = host_.front();
    if (UiSystem* ui = shown.System<UiSystem>()) window.SetTextInput(ui->WantsTextInput());
    if (shown.input().GetKeyDown(Key::F12)) SaveScreenshot(*window_.renderer, host_.dataFolder(), rt.log());
    // Three visible frames of which the second is unchanged leave frames_ at 3 but drawn_ at 2, so
    // the start-up report counts pictures, not steps.
    const bool drew = !hidden && !window_.renderer->LastStats().unchanged;
    if (drew) {
        window.SwapBuffers();
        ++drawn_;
        ReportStartUp();
    }
    // A hidden frame has already slept its 50 ms above, and the pacer's wait would come on top.
    if (hidden) return true;
    // The pacer gives one deadline. With wakeOnInput the time left until then goes to the window,
    // so an event can end the wait early; otherwise the thread sleeps through to it.
    FramePacer::Wait wait = pacer_.After(start, FramePacer::Clock::now(), drew);
    if (wait.wakeOnInput)
        window.WaitForEvents(std::chrono::duration<double>(wait.until - FramePacer::Clock::now()).count());
    else
        std::this_thread::sleep_until(wait.until);
    return true;
}

}  // namespace parkade

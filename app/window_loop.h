#pragma once
// The game in a window: opening the window and its renderer, and the frame loop that runs the
// game, shows a picture only when it changed, and sleeps between frames (see frame_pacer.h).
#include <memory>
#include <string>

#include "app/frame_pacer.h"
#include "app/options.h"
#include "engine/core/time.h"
#include "engine/platform/sdl_window.h"
#include "engine/render_backend/renderer.h"

namespace parkade {

class DisplaySettings;
class FontSet;
class GameHost;
class RenderSystem;
class SoundSystem;

struct GameWindow {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    RenderSystem* render = nullptr;  // a system of the host's runtime
};

// Opens the window, starts the renderer at the quality that suits it and lets the runtime draw
// into it. False with the reason for the player when there is no window or no OpenGL.
bool OpenGameWindow(GameHost& host, const Options& options, GameWindow& out, std::string& error);

class WindowLoop {
public:
    WindowLoop(GameHost& host, GameWindow& window);
    // One frame and the wait after it. False once the game or the window asked to quit.
    bool Step();
    int frames() const { return frames_; }
    int framesDrawn() const { return drawn_; }
    // The log says when the first picture and the first frame that takes input were shown, on
    // the monotonic clock, so that a launcher can tell how long start-up took.
    static constexpr const char* kFirstPictureLine = "First picture shown at ";
    static constexpr const char* kFirstInputLine = "First frame taking input shown at ";

private:
    void HandleWindowEvents(double dt);
    FramePacer::Config PacerConfig() const;
    void ReportStartUp();
    void SuspendSound(bool suspended);

    GameHost& host_;
    GameWindow& window_;
    SoundSystem* sound_;
    DisplaySettings& display_;
    FrameClock clock_ = FrameClock::Real();
    FramePacer pacer_;
    int frames_ = 0, drawn_ = 0;
    bool inputReadyShown_ = false;
};

}  // namespace parkade

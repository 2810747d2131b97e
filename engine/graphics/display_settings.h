#pragma once
// How the game is shown on the desktop: fullscreen or windowed, and whether frames wait for the
// display. A service of the runtime (rt.GetService<DisplaySettings>()): the settings window asks
// for a change, and the window loop applies it at the start of its next frame and keeps
// `fullscreen` current when the player presses F11. Headless runs keep the values and apply
// nothing.
#include "engine/core/typed_registry.h"

namespace parkade {

class DisplaySettings final : public Service {
public:
    bool fullscreen = false;
    bool vsync = true;

    void RequestFullscreen(bool on) {
        fullscreen = on;
        changed_ = true;
    }
    void RequestVsync(bool on) {
        vsync = on;
        changed_ = true;
    }
    // True once after a request: the window loop then applies both values.
    bool TakeChanges() {
        const bool c = changed_;
        changed_ = false;
        return c;
    }

private:
    bool changed_ = false;
};

}  // namespace parkade

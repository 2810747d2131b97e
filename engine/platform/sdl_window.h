#pragma once
// The desktop window (SDL2): creates the window and its OpenGL context, pumps device events into
// Input (keyboard, mouse as pointer 0, touch fingers as pointers 1.., game controllers, the
// accelerometer or the Q/E tilt stand-in), and reports window events the application acts on.
// F11 toggles fullscreen here. The caller saves State() and passes it back in WindowConfig on the
// next run, so the window comes back where the player left it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_data.h"
#include "engine/core/input.h"

namespace parkade {

struct WindowState {
    int width = 1280, height = 720;  // windowed size in screen points
    int x = -1, y = -1;              // windowed position; negative = let the system centre it
    bool fullscreen = false;         // desktop-sized fullscreen
    bool maximized = false;
    constexpr bool operator==(const WindowState&) const = default;
};

struct WindowConfig {
    std::string title = "Parkade";
    WindowState state;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;       // off for measurements
    bool openGl = true;      // false: no GL context (input-only tests on SDL's dummy driver)
    bool preferGlEs = false; // OpenGL ES 3.0 first: the phone path, checkable on the desktop
    bool emulateTilt = true; // Q/E tilt when the machine has no accelerometer
};

enum class WindowEventKind : uint8_t {
    QuitRequested,     // window closed or the system asked us to quit
    FocusLost, FocusGained,
    Minimized,         // also "sent to the background" on a phone; sound should be muted
    Restored,
    Resized,           // the drawable size changed
    Exposed,           // the system lost the window's picture: draw it again
    FullscreenChanged,
    GamepadConnected, GamepadDisconnected,
};

class SdlWindow {
public:
    // Null with the reason when SDL, the window or the GL context cannot be created.
    static std::unique_ptr<SdlWindow> Create(const WindowConfig& config, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds every pending event into `input` (call before Input::BeginFrame) and returns this
    // pump's window events in order. `dt` drives the emulated tilt.
    const std::vector<WindowEventKind>& PumpEvents(Input& input, float dt);
    void SwapBuffers();
    // Sleeps until an event is waiting or `seconds` have passed; true when an event came first.
    bool WaitForEvents(double seconds);
    // The display's refresh rate in Hz; 0 when the system does not say.
    int RefreshRate() const;

    int DrawableWidth() const;
    int DrawableHeight() const;
    bool QuitRequested() const;
    bool Minimized() const;
    bool Focused() const;
    WindowState State() const;
    void SetFullscreen(bool fullscreen);
    // Returns false when the driver refuses the change (Mesa under Xvfb refuses interval 0).
    bool SetVsync(bool on);
    bool Vsync() const;                // the driver accepted waiting for the display
    void SetTextInput(bool on);
    // The picture the desktop shows for the window (title bar, task switcher); false when the
    // image is malformed.
    bool SetIcon(const ImageData& icon);

    std::string VideoDriver() const;   // "x11", "wayland", "offscreen", ...
    bool Offscreen() const;            // no visible window (no display: SDL fell back)
    bool GlEs() const;                 // context is OpenGL ES (phones) rather than desktop core
    bool HasAccelerometer() const;
    std::string Describe() const;      // one log line: driver, sizes, GL context, vsync

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// SDL scancode number to our key; Key::Unknown for keys the game does not use.
Key KeyFromScancode(int scancode);

}  // namespace parkade

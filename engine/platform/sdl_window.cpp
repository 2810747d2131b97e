// SDL2 window backend: window + GL context, the event pump into Input, game controllers,
// accelerometer (SDL sensor API) or the Q/E tilt stand-in, fullscreen and size bookkeeping.
#include "engine/platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/platform/input_mapping.h"

namespace parkade {
namespace {

constexpr float kStandardGravity = 9.80665f;

struct ScancodeKey { SDL_Scancode code; Key key; };
// Keys outside the contiguous ranges, searched in order by KeyFromScancode. Two codes may share
// one Key: keypad Enter counts as Return, and the Back button of a phone counts as Escape.
constexpr ScancodeKey kKeys[] = {
    {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up}, {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home}, {SDL_SCANCODE_END, Key::End}, {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl}, {SDL_SCANCODE_RCTRL, Key::RightCtrl},
};

// SDL axes run from -32768 to 32767, so a stick pushed fully to the negative side lands just below
// -1. Shape caps that when the reading is processed.
float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

}  // namespace

// Each range is mapped by its offset from the first member: SDL_SCANCODE_C is two past A, so it
// becomes Key::A + 2. Reordering the letters, digits 1 to 9 or function keys in Key would break
// this without a compile error.
Key KeyFromScancode(int scancode) {
    // Letters, digits and function keys are contiguous in both enums.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + scancode - SDL_SCANCODE_1);
    // SDL numbers the digit row 1 to 9 and then 0, so zero falls outside the range above and is
    // mapped separately.
    if (scancode == SDL_SCANCODE_0) return Key::Num0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
    for (const ScancodeKey& k : kKeys)
        if (k.code == scancode) return k.key;
    return Key::Unknown;
}

// Owns the SDL handles and the state kept between pumps. Any handle may be null, as Create fills
// them step by step and can stop early, so the methods that use optional ones test them first.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool glEs = false, vsync = false;
    WindowState windowed;  // last size and position while neither fullscreen nor maximised
    bool fullscreen = false, maximized = false, minimized = false, focused = true;
    bool quit = false;
    bool emulateTilt = true;
    std::vector<WindowEventKind> events;
    FingerSlots fingers;
    SDL_GameController* pad = nullptr;
    SDL_JoystickID padId = -1;
    // The reading from the previous pump, which ShapeGamepad needs to tell a new press from a held
    // button.
    GamepadRaw padBefore;
    SDL_Sensor* accel = nullptr;
    TiltEmulator tilt;
    bool tiltLeft = false, tiltRight = false;
    // Zero until the first pump has measured the drawable.
    int lastDrawW = 0, lastDrawH = 0;

    // Devices and the GL context go before the window, and SDL_Quit comes last because the other
    // calls need SDL still running. The null checks let this also clean up after a Create that
    // failed halfway.
    ~Impl() {
        if (pad) SDL_GameControllerClose(pad);
        if (accel) SDL_SensorClose(accel);
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Every pixel size here comes from this one method, so pointer positions, the screen size
    // given to Input and the reported width and height agree with each other.
    void DrawableSize(int& w, int& h) const {
        if (gl)
            SDL_GL_GetDrawableSize(window, &w, &h);
        else
            SDL_GetWindowSizeInPixels(window, &w, &h);
    }
    Vec2 ToPixels(float x, float y) const {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(window, &ww, &wh);
        DrawableSize(dw, dh);
        return WindowPointToPixels(x, y, ww, wh, dw, dh);
    }
    // SDL gives touch positions as fractions of the window from its top-left corner, so the window
    // size in points isn't needed. In an 800x600 drawable, (0.25, 0.25) becomes (200, 450).
    Vec2 FingerToPixels(float nx, float ny) const {
        int dw, dh;
        DrawableSize(dw, dh);
        return {nx * dw, (1.0f - ny) * dh};
    }
    void RememberWindowed() {
        // The size and position in these states aren't the ones to return to, so the last plain
        // geometry is kept untouched.
        if (fullscreen || maximized || minimized) return;
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    }
    // Does nothing when a controller is already open; otherwise it takes the first one that opens
    // and skips those that fail.
    void OpenFirstPad() {
        for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i) {
            if (!SDL_IsGameController(i)) continue;
            pad = SDL_GameControllerOpen(i);
            // The loop index is only a position in the current device list. Removal events carry
            // the instance id, so that is what must be stored.
            if (pad) padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        }
    }
    GamepadRaw ReadPad() const {
        GamepadRaw r;
        // The default reading has connected = false and nothing pressed. Once stored as padBefore,
        // it also makes buttons already held on a newly connected controller count as fresh
        // presses.
        if (!pad) return r;
        r.connected = true;
        r.leftX = AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
        r.leftY = AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTY);
        r.rightX = AxisValue(pad, SDL_CONTROLLER_AXIS_RIGHTX);
        r.rightY = AxisValue(pad, SDL_CONTROLLER_AXIS_RIGHTY);
        r.leftTrigger = AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        r.rightTrigger = AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        auto button = [&](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad, b) != 0;
        };
        r.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        r.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        r.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
        r.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        r.start = button(SDL_CONTROLLER_BUTTON_START);
        r.a = button(SDL_CONTROLLER_BUTTON_A);
        r.b = button(SDL_CONTROLLER_BUTTON_B);
        r.x = button(SDL_CONTROLLER_BUTTON_X);
        r.y = button(SDL_CONTROLLER_BUTTON_Y);
        r.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        r.back = button(SDL_CONTROLLER_BUTTON_BACK);
        r.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        return r;
    }
    void HandleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_CLOSE: quit = true; events.push_back(WindowEventKind::QuitRequested); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; events.push_back(WindowEventKind::FocusLost); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; events.push_back(WindowEventKind::FocusGained); break;
            case SDL_WINDOWEVENT_MINIMIZED: Minimize(true); break;
            case SDL_WINDOWEVENT_MAXIMIZED: maximized = true; break;
            case SDL_WINDOWEVENT_EXPOSED: events.push_back(WindowEventKind::Exposed); break;
            // SDL sends this on leaving either the minimised or the maximised state. Minimize
            // reports Restored only if the window really was minimised, so leaving the maximised
            // state queues no event.
            case SDL_WINDOWEVENT_RESTORED:
                maximized = false;
                Minimize(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MOVED: RememberWindowed(); break;
            default: break;
        }
    }
    // Reached both from window events and from the mobile background and foreground events. The
    // early return keeps one change of state from being reported twice.
    void Minimize(bool on) {
        if (minimized == on) return;
        minimized = on;
        events.push_back(on ? WindowEventKind::Minimized : WindowEventKind::Restored);
    }
    void SetFullscreen(bool on) {
        if (on == fullscreen) return;
        // The geometry has to be read before the switch, while the window still has its ordinary
        // size and position.
        if (on) RememberWindowed();
        // On failure the flag stays as it was and no event is queued, so State() still describes
        // the real window.
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
        fullscreen = on;
        events.push_back(WindowEventKind::FullscreenChanged);
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SdlWindow::~SdlWindow() = default;

// The order matters: hints before SDL_Init, GL attributes before the window, the window before its
// context, and the context before the swap interval. After SDL_Init succeeds, each early return
// releases what exists so far through impl.
std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config, std::string& error) {
    // Touches are handled as touches; mice stay mice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps a phone's accelerometer out of the joystick list; it is read through the sensor API
    // instead.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video init failed: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here on its destructor calls SDL_Quit
    // Controllers and sensors are optional: a machine without them still gets a window.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    impl->emulateTilt = config.emulateTilt;

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (config.openGl) flags |= SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.state.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    const WindowState& s = config.state;
    // Each axis is decided separately, so x = -1 with y = 100 centres the window horizontally and
    // keeps its height on the screen.
    int x = s.x >= 0 ? s.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = s.y >= 0 ? s.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // The lower limits keep a zero or tiny saved size from producing an unusable window.
    int w = std::max(s.width, 320), h = std::max(s.height, 240);

    // SDL chooses the window's pixel format when it creates the window, so these attributes must
    // be set before that call.
    if (config.openGl) {
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window only receives the finished picture (the scene is drawn off screen with a
        // depth buffer of its own), so it needs none: a software rasteriser would keep 3.5 MB.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    }
    impl->window = SDL_CreateWindow(config.title.c_str(), x, y, w, h, flags);
    if (!impl->window) {
        error = std::string("window could not be created: ") + SDL_GetError();
        return nullptr;
    }
    if (config.openGl) {
        // Desktop core 3.3 first; OpenGL ES 3.0 where that is all there is (phones).
        struct Attempt { int profile, major, minor; bool es; };
        Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                              {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
        if (config.preferGlEs) std::swap(attempts[0], attempts[1]);
        std::string reasons;
        // The first context that can be created wins. Each failure adds its SDL message, so the
        // final error explains both attempts, separated by a semicolon.
        for (const Attempt& a : attempts) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            impl->gl = SDL_GL_CreateContext(impl->window);
            if (impl->gl) {
                impl->glEs = a.es;
                break;
            }
            reasons += std::string(reasons.empty() ? "" : "; ") + SDL_GetError();
        }
        if (!impl->gl) {
            error = "no OpenGL 3.3 core or ES 3.0 context: " + reasons;
            return nullptr;
        }
        SDL_GL_MakeCurrent(impl->window, impl->gl);
        // Records whether the driver accepted the interval, not merely what was asked for. The
        // swap interval belongs to the current context, hence the MakeCurrent call first.
        impl->vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!config.vsync) SDL_GL_SetSwapInterval(0);
    }
    // The saved geometry is the starting value, because RememberWindowed leaves it alone for a
    // maximised window. For a plain window it is replaced by what the system actually granted.
    // Fullscreen follows, once the windowed geometry is stored.
    impl->windowed = s;
    impl->maximized = s.maximized;
    impl->RememberWindowed();
    if (s.fullscreen) impl->SetFullscreen(true);
    // Entering fullscreen above queues FullscreenChanged, which is part of the starting state and
    // not a change to report.
    impl->events.clear();

    impl->OpenFirstPad();
    // Stops at the first accelerometer that opens; a failed open leaves accel null and the search
    // goes on.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (impl->accel = SDL_SensorOpen(i)))
            break;
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

// Drains the SDL queue first, then samples size, controller and tilt once per call. The returned
// reference points to a member that the next call clears, so callers must use or copy the events
// before pumping again.
const std::vector<WindowEventKind>& SdlWindow::PumpEvents(Input& input, float dt) {
    Impl& m = *impl_;
    m.events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                m.quit = true;
                m.events.push_back(WindowEventKind::QuitRequested);
                break;
            case SDL_APP_DIDENTERBACKGROUND: m.Minimize(true); break;
            case SDL_APP_DIDENTERFOREGROUND: m.Minimize(false); break;
            case SDL_WINDOWEVENT: m.HandleWindowEvent(e.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated key-down events. Without this check, holding F11 would
                // keep toggling fullscreen.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                Key key = KeyFromScancode(e.key.keysym.scancode);
                if (key == Key::Q) m.tiltLeft = down;
                if (key == Key::E) m.tiltRight = down;
                if (key == Key::F11 && down) m.SetFullscreen(!m.fullscreen);
                if (key != Key::Unknown) input.QueueKey(key, down);
                break;
            }
            case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
            case SDL_MOUSEMOTION:
                // Mouse events made up from touches are dropped, as the finger events already
                // deliver them; otherwise one touch would act as two pointers.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.QueuePointerMove(0, m.ToPixels(static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                input.QueuePointer(0,
                                   m.ToPixels(static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y)),
                                   e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
                input.QueuePointer(m.fingers.Press(e.tfinger.fingerId),
                                   m.FingerToPixels(e.tfinger.x, e.tfinger.y), true);
                break;
            case SDL_FINGERMOTION:
                // Find returns 0 for a finger with no recorded press. Since 0 is the mouse's
                // pointer id, such a motion must not be passed on.
                if (int id = m.fingers.Find(e.tfinger.fingerId))
                    input.QueuePointerMove(id, m.FingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                // Release frees the slot but hands back the id it had, so the lift still reaches
                // the right pointer.
                if (int id = m.fingers.Release(e.tfinger.fingerId))
                    input.QueuePointer(id, m.FingerToPixels(e.tfinger.x, e.tfinger.y), false);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Only one controller is used at a time, so further ones are ignored while it is
                // open. One already opened by Create raises no GamepadConnected event.
                if (!m.pad) {
                    m.OpenFirstPad();
                    if (m.pad) m.events.push_back(WindowEventKind::GamepadConnected);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Removal of a controller other than the open one is ignored. After the open one
                // goes, another attached controller can take its place at once.
                if (m.pad && e.cdevice.which == m.padId) {
                    SDL_GameControllerClose(m.pad);
                    m.pad = nullptr;
                    m.padId = -1;
                    m.events.push_back(WindowEventKind::GamepadDisconnected);
                    m.OpenFirstPad();
                }
                break;
            default: break;
        }
    }

    int dw = 0, dh = 0;
    m.DrawableSize(dw, dh);
    // Comparing sizes catches each change whatever caused it, including a move to a display with
    // another pixel density. The first pump only records the size, since zero means nothing was
    // measured yet.
    if (dw != m.lastDrawW || dh != m.lastDrawH) {
        if (m.lastDrawW != 0) m.events.push_back(WindowEventKind::Resized);
        m.lastDrawW = dw;
        m.lastDrawH = dh;
    }
    input.SetScreenSize(dw, dh);

    // Read after the event loop, because SDL updates the controller state while it processes
    // events.
    GamepadRaw pad = m.ReadPad();
    input.SetGamepad(ShapeGamepad(pad, m.padBefore));
    m.padBefore = pad;

    // A real sensor takes precedence, and the emulated tilt then stands still. If reading the
    // sensor fails, no new tilt is set in this pump.
    if (m.accel) {
        float a[3] = {0, 0, 0};
        // SDL reports the reaction to gravity in m/s²; the game reads gravity itself, in g.
        if (SDL_SensorGetData(m.accel, a, 3) == 0)
            input.SetTilt(Vec3{-a[0], -a[1], -a[2]} / kStandardGravity);
    } else if (m.emulateTilt) {
        input.SetTilt(m.tilt.Update(m.tiltLeft, m.tiltRight, dt));
    }
    return m.events;
}

void SdlWindow::SwapBuffers() {
    if (impl_->gl) SDL_GL_SwapWindow(impl_->window);
}

bool SdlWindow::WaitForEvents(double seconds) {
    // SDL waits in whole milliseconds; the rest is slept here.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // For 0.0165 s, SDL waits 16 ms and the remaining 0.5 ms is slept. Below 1 ms the SDL wait is
    // skipped altogether.
    int ms = static_cast<int>(seconds * 1000);
    if (ms > 0 && SDL_WaitEventTimeout(nullptr, ms) == 1) return true;
    std::this_thread::sleep_until(until);
    // Catches an event that arrived during the sleep. With a null pointer SDL only looks, here and
    // in the wait above, so the event stays queued for PumpEvents.
    return SDL_PollEvent(nullptr) == 1;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
    return std::max(mode.refresh_rate, 0);
}

bool SdlWindow::Vsync() const { return impl_->vsync; }

int SdlWindow::DrawableWidth() const {
    int w, h;
    impl_->DrawableSize(w, h);
    return w;
}
int SdlWindow::DrawableHeight() const {
    int w, h;
    impl_->DrawableSize(w, h);
    return h;
}
bool SdlWindow::QuitRequested() const { return impl_->quit; }
bool SdlWindow::Minimized() const { return impl_->minimized; }
bool SdlWindow::Focused() const { return impl_->focused; }

// Refreshes the stored geometry if the window is in its plain state. Otherwise the result pairs
// the last plain geometry with the current flags, so leaving fullscreen after a restart has a size
// to return to.
WindowState SdlWindow::State() const {
    impl_->RememberWindowed();
    WindowState s = impl_->windowed;
    s.fullscreen = impl_->fullscreen;
    s.maximized = impl_->maximized;
    return s;
}

void SdlWindow::SetFullscreen(bool on) { impl_->SetFullscreen(on); }

bool SdlWindow::SetVsync(bool on) {
    if (!impl_->gl) return false;
    bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // A refused change keeps the old value, so Vsync() goes on reporting the interval last
    // accepted.
    if (ok) impl_->vsync = on;
    return ok;
}

void SdlWindow::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlWindow::SetIcon(const ImageData& icon) {
    // The buffer must hold exactly four bytes per pixel, 4096 for a 32x32 icon. Casting the width
    // first makes the whole product size_t, so large dimensions don't overflow int.
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4)
        return false;
    // SDL copies the pixels, so the surface may borrow the image's buffer for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(impl_->window, surface);
    // Frees the surface only; the pixels still belong to the caller's image.
    SDL_FreeSurface(surface);
    return true;
}

std::string SdlWindow::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is initialised, and a std::string can't be built from
    // null.
    return d ? d : "none";
}

bool SdlWindow::Offscreen() const {
    std::string d = VideoDriver();
    // These two SDL drivers run without a display, so nothing appears on a screen.
    return d == "offscreen" || d == "dummy";
}

bool SdlWindow::GlEs() const { return impl_->glEs; }
bool SdlWindow::HasAccelerometer() const { return impl_->accel != nullptr; }

// A typical result is "window: driver x11, 1280x720 pixels, OpenGL 3.3 core, vsync on", with the
// controller and accelerometer added only when open.
std::string SdlWindow::Describe() const {
    std::string line = "window: driver " + VideoDriver();
    if (Offscreen()) line += " (no visible window)";
    line += ", " + std::to_string(DrawableWidth()) + "x" + std::to_string(DrawableHeight()) +
            " pixels";
    if (impl_->gl) {
        line += impl_->glEs ? ", OpenGL ES 3.0" : ", OpenGL 3.3 core";
        line += impl_->vsync ? ", vsync on" : ", vsync off";
    } else {
        line += ", no GL";
    }
    // SDL may have no name for a controller. The two-part ?: is a GCC and Clang extension that
    // yields its left side unless that is null.
    if (impl_->pad) line += ", controller " + std::string(SDL_GameControllerName(impl_->pad) ?: "?");
    if (impl_->accel) line += ", accelerometer";
    return line;
}

}  // namespace parkade

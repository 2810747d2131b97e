#pragma once
// Input as scripts read it during a frame. Backends (SDL window, automation driver, tests) feed
// events in between frames; BeginFrame() turns the queued events into this frame's state.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace parkade {

enum class Key : uint8_t {
    Unknown = 0,
    Return, Escape, Left, Right, Up, Down, Space, Backspace, Delete, Home, End, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    Count
};

// "return", "escape", "left", "w", "space", "f12", ... (lower case); Key::Unknown when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// One pointer (mouse = id 0, touches = their finger ids + 1) as seen this frame. The mouse is
// listed from its first event on, held or hovering; a touch from its press until the frame
// after its release.
inline constexpr int kMousePointerId = 0;
struct Pointer {
    int id = 0;
    Vec2 position;       // screen pixels, origin bottom-left, y up
    bool held = false;   // down now
    bool wentDown = false;
    bool wentUp = false;
};

// The controller's buttons, triggers and stick half-axes, each read as 0..1, by which the
// player's bindings name them.
enum class PadInput : uint8_t {
    None = 0,
    A, B, X, Y, LeftShoulder, RightShoulder, Back, Start,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
    LeftTrigger, RightTrigger,
    Count
};

// "a", "rightshoulder", "leftstickleft", "righttrigger", ... ; PadInput::None when unknown.
PadInput PadInputFromName(std::string_view name);
std::string_view PadInputName(PadInput input);

// Game controller state, already dead-zoned: steer -1..1, gas and brake 0..1.
struct GamepadState {
    bool connected = false;
    float steer = 0, gas = 0, brake = 0;
    bool confirmWentDown = false, backWentDown = false, handbrake = false;
    bool startWentDown = false;
    // The d-pad: up and down held (left and right steer), and each direction's press edge.
    bool upHeld = false, downHeld = false;
    bool upWentDown = false, downWentDown = false, leftWentDown = false, rightWentDown = false;
    // A d-pad press this frame, for moving through menus: -1 left / down, 1 right / up.
    int8_t navigateX = 0, navigateY = 0;
    // Every input by itself, 0..1, and which of them went past half-way this frame.
    std::array<float, static_cast<size_t>(PadInput::Count)> values{};
    uint32_t wentDown = 0;

    float Value(PadInput p) const { return values[static_cast<size_t>(p)]; }
    bool WentDown(PadInput p) const { return (wentDown >> static_cast<unsigned>(p)) & 1u; }
    void Set(PadInput p, float v) { values[static_cast<size_t>(p)] = v; }
};

class Input {
public:
    // Queue events (between frames).
    void QueueKey(Key key, bool down);
    void QueuePointer(int id, Vec2 position, bool down);   // press/release/move
    void QueuePointerMove(int id, Vec2 position);
    void QueueText(std::string_view utf8);
    void SetTilt(Vec3 acceleration) { tilt_ = acceleration; }
    void SetGamepad(const GamepadState& pad) { pendingPad_ = pad; }
    void SetScreenSize(int width, int height) { screenW_ = width; screenH_ = height; }

    // Applies the queued events: the frame's "went down/up" flags are set here and cleared at
    // the next call.
    void BeginFrame();

    bool GetKey(Key k) const { return Readable(k) && held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return Readable(k) && down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return Readable(k) && up_[Index(k)]; }
    // Takes this frame's press of `k` away from every later reader, and the release that ends
    // it too: a key that one handler acted on must not also set off another one.
    void Consume(Key k);
    // For the rest of this frame every later reader sees no key held, pressed or released, no
    // typed text and an idle controller (still connected if it is); the releases of the keys
    // pressed this frame are taken away too. Pointers and the function keys (the window's own:
    // fullscreen, screenshot) are left alone. For whatever covers the whole game (a full-screen
    // ad) and has read what it needs.
    void WithholdFrame();
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    // The player did something this frame: a key or button pressed or let go, a pointer moved,
    // pressed or let go, text typed, or the controller held past half-way.
    bool activeThisFrame() const { return active_; }
    std::string_view TextThisFrame() const { return withheld_ ? std::string_view() : text_; }
    // Accelerometer in g, device frame (x right, y up, z out of the screen). On the desktop the
    // window backend emulates tilt from the Q/E keys.
    Vec3 Tilt() const { return tilt_; }
    const GamepadState& Gamepad() const { return withheld_ ? idlePad_ : pad_; }
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    bool Readable(Key k) const { return !withheld_ || (k >= Key::F1 && k <= Key::F12); }
    struct KeyEvent { Key key; bool down; };
    struct PointerEvt { int id; Vec2 pos; int kind; };  // 0 move, 1 down, 2 up
    std::vector<KeyEvent> keyQueue_;
    std::vector<PointerEvt> pointerQueue_;
    std::string textQueue_, text_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{}, swallowUp_{};
    std::vector<Pointer> pointers_;
    Vec3 tilt_{0, -1, 0};
    GamepadState pad_, pendingPad_, idlePad_;
    bool active_ = false;
    bool withheld_ = false;
    int screenW_ = 1920, screenH_ = 1080;
};

}  // namespace parkade

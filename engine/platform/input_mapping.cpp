/*
 * Turns raw device readings into the values Input is fed, using arithmetic and a little stored
 * state. Pointer positions are rescaled and flipped directly, while touches take their pointer ids
 * from a slot list that lives between calls. Controller snapshots come in pairs, so presses are
 * found by comparing the current one with the previous one the caller kept. The tilt angle is
 * carried from update to update and moved by elapsed time.
 */
#include "engine/platform/input_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace parkade {

// A 1280x720 window with a 2560x1440 drawable scales by 2, so (100, 50) becomes (200, 1440 - 100)
// = (200, 1340). A zero window size falls back to a scale of 1 instead of dividing by zero.
Vec2 WindowPointToPixels(float x, float y, int windowW, int windowH, int drawableW,
                         int drawableH) {
    float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
    float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.0f;
    return {x * sx, static_cast<float>(drawableH) - y * sy};
}

int FingerSlots::Press(int64_t finger) {
    if (int id = Find(finger)) return id;
    auto freeSlot = std::find(fingers_.begin(), fingers_.end(), -1);
    if (freeSlot != fingers_.end()) {
        *freeSlot = finger;
        return static_cast<int>(freeSlot - fingers_.begin()) + 1;
    }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size());
}

int FingerSlots::Find(int64_t finger) const {
    if (finger == -1) return 0;
    auto it = std::find(fingers_.begin(), fingers_.end(), finger);
    return it == fingers_.end() ? 0 : static_cast<int>(it - fingers_.begin()) + 1;
}

int FingerSlots::Release(int64_t finger) {
    int id = Find(finger);
    // The slot is emptied in place, because erasing it would shift the later entries and change
    // the ids of fingers still down.
    if (id) fingers_[id - 1] = -1;
    return id;
}

namespace {
constexpr float kStickDeadZone = 0.15f, kTriggerDeadZone = 0.05f;

float Shape(float v, float zone) {
    float a = std::fabs(v);
    if (a <= zone) return 0.0f;
    // Subtracting the zone first avoids a jump at its edge: with zone 0.15, a reading of 0.575
    // gives 0.425 / 0.85 = 0.5. The cap absorbs readings slightly beyond 1, and copysign restores
    // the direction.
    return std::copysign(std::min((a - zone) / (1 - zone), 1.0f), v);
}

std::array<float, static_cast<size_t>(PadInput::Count)> PadValues(const GamepadRaw& r) {
    std::array<float, static_cast<size_t>(PadInput::Count)> v{};
    if (!r.connected) return v;
    auto set = [&](PadInput p, float value) { v[static_cast<size_t>(p)] = value; };
    auto stick = [&](float axis, PadInput negative, PadInput positive) {
        const float s = Shape(axis, kStickDeadZone);
        set(negative, std::max(-s, 0.0f));
        set(positive, std::max(s, 0.0f));
    };
    set(PadInput::A, r.a);
    set(PadInput::B, r.b);
    set(PadInput::X, r.x);
    set(PadInput::Y, r.y);
    set(PadInput::LeftShoulder, r.leftShoulder);
    set(PadInput::RightShoulder, r.rightShoulder);
    set(PadInput::Back, r.back);
    set(PadInput::Start, r.start);
    set(PadInput::DpadUp, r.dpadUp);
    set(PadInput::DpadDown, r.dpadDown);
    set(PadInput::DpadLeft, r.dpadLeft);
    set(PadInput::DpadRight, r.dpadRight);
    stick(r.leftX, PadInput::LeftStickLeft, PadInput::LeftStickRight);
    stick(r.leftY, PadInput::LeftStickUp, PadInput::LeftStickDown);
    stick(r.rightX, PadInput::RightStickLeft, PadInput::RightStickRight);
    stick(r.rightY, PadInput::RightStickUp, PadInput::RightStickDown);
    set(PadInput::LeftTrigger, Shape(r.leftTrigger, kTriggerDeadZone));
    set(PadInput::RightTrigger, Shape(r.rightTrigger, kTriggerDeadZone));
    return v;
}
}  // namespace

GamepadState ShapeGamepad(const GamepadRaw& now, const GamepadRaw& before) {
    auto shape = Shape;
    GamepadState s;
    s.connected = now.connected;
    if (!now.connected) return s;
    s.steer = shape(now.leftX, kStickDeadZone);
    // A single held d-pad direction overrides the stick; with both or neither held, the stick's
    // value stays.
    if (now.dpadLeft != now.dpadRight) s.steer = now.dpadLeft ? -1.0f : 1.0f;
    s.gas = shape(now.rightTrigger, kTriggerDeadZone);
    s.brake = shape(now.leftTrigger, kTriggerDeadZone);
    s.handbrake = now.x || now.rightShoulder;
    s.confirmWentDown = now.a && !before.a;
    s.backWentDown = now.b && !before.b;
    s.startWentDown = now.start && !before.start;
    s.upHeld = now.dpadUp;
    s.downHeld = now.dpadDown;
    s.upWentDown = now.dpadUp && !before.dpadUp;
    s.downWentDown = now.dpadDown && !before.dpadDown;
    s.leftWentDown = now.dpadLeft && !before.dpadLeft;
    s.rightWentDown = now.dpadRight && !before.dpadRight;
    s.navigateX = static_cast<int8_t>(s.rightWentDown - s.leftWentDown);
    s.navigateY = static_cast<int8_t>(s.upWentDown - s.downWentDown);
    s.values = PadValues(now);
    const auto was = PadValues(before);
    // Bit i belongs to the input with index i. The test uses shaped values, so a stick has to pass
    // a raw 0.575 to count as pressed.
    for (size_t i = 0; i < s.values.size(); ++i)
        if (s.values[i] > 0.5f && was[i] <= 0.5f) s.wentDown |= 1u << i;
    return s;
}

Vec3 TiltEmulator::Update(bool left, bool right, float dt) {
    // Both keys together cancel out. From level, a dt of 0.1 moves 14 degrees, so full tilt takes
    // 0.25 s; min and max below stop the step from overshooting the target.
    float target = left == right ? 0.0f : (right ? kMaxDegrees : -kMaxDegrees);
    float step = kDegreesPerSecond * std::max(dt, 0.0f);
    if (degrees_ < target)
        degrees_ = std::min(degrees_ + step, target);
    else
        degrees_ = std::max(degrees_ - step, target);
    float r = degrees_ * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(r), -std::cos(r), 0};
}

}  // namespace parkade

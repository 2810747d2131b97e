#pragma once
// The pure parts of turning device events into Input: coordinate flips, finger ids, gamepad
// shaping and the emulated tilt. No SDL types, so tests check them directly.
#include <cstdint>
#include <vector>

#include "engine/core/input.h"

namespace parkade {

// A window position in screen points (origin top-left, y down) to drawable pixels (origin
// bottom-left, y up). On high-DPI displays the drawable has more pixels than the window points.
Vec2 WindowPointToPixels(float x, float y, int windowW, int windowH, int drawableW, int drawableH);

// Gives touch fingers small stable pointer ids: 1, 2, ... (0 is the mouse). An id is reused
// once its finger lifts, the way a player sees it: the next touch is "the first finger" again.
class FingerSlots {
public:
    int Press(int64_t finger);    // assigns (or returns the existing) id
    int Find(int64_t finger) const;  // 0 when unknown
    int Release(int64_t finger);  // returns the id it had, 0 when unknown
    void Clear() { fingers_.clear(); }

private:
    std::vector<int64_t> fingers_;  // index + 1 = pointer id; -1 = free slot
};

// Raw controller readings, each normalised: sticks -1..1, triggers 0..1.
struct GamepadRaw {
    bool connected = false;
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // y: positive is down
    float leftTrigger = 0, rightTrigger = 0;
    bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
    bool a = false, b = false, x = false, y = false, leftShoulder = false, rightShoulder = false;
    bool back = false, start = false;
};

// Left stick steers (with a dead zone, rescaled so the edge of the zone is 0), the d-pad steers
// fully, right trigger is gas, left trigger brake, X or the right shoulder the handbrake; A, B,
// Start and the d-pad's directions "went down" when they are down now and were not before (the
// menus move through them as navigateX / navigateY). Every input is also given by itself in
// `values` (sticks dead-zoned the same way), with the ones that passed half-way in `wentDown`.
GamepadState ShapeGamepad(const GamepadRaw& now, const GamepadRaw& before);

// Desktop stand-in for an accelerometer: holding Q tilts the "device" left, E right, easing
// towards kMaxDegrees and back to level when released. Output follows Input::Tilt(): gravity in
// g in the device frame, so level is (0, -1, 0) and a right tilt has positive x.
class TiltEmulator {
public:
    static constexpr float kMaxDegrees = 35;
    static constexpr float kDegreesPerSecond = 140;
    Vec3 Update(bool left, bool right, float dt);
    float Degrees() const { return degrees_; }

private:
    float degrees_ = 0;
};

}  // namespace parkade

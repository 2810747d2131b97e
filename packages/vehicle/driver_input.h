#pragma once
// What a driver asks of the car this moment, and the sources it comes from: the keyboard (with
// pedal values that ramp, so that a tap is a gentle push), a game controller, and the on-screen
// controls of the current mobile scheme. All of them drive at once: pedals take the strongest
// source, steering the one turned furthest.
#include "engine/core/input.h"

namespace parkade {

class ControllerSettings;
class MobileButtons;

struct DriverInput {
    float gas = 0;    // 0..1
    float brake = 0;  // 0..1
    float steer = 0;  // -1 (left) .. 1 (right)
    bool handbrake = false;
};

DriverInput Combine(const DriverInput& a, const DriverInput& b);

// W/S or Up/Down for gas and brake, A/D or Left/Right to steer, Space for the handbrake.
class KeyboardPedals {
public:
    float gasRise = 1.2f, gasFall = 4.0f;  // per second
    float brakeRise = 3.0f, brakeFall = 6.0f;
    float steerRate = 3.0f, steerReturn = 5.0f;
    DriverInput Update(const Input& input, float dt);
    void Reset() { state_ = {}; }

private:
    DriverInput state_;
};

DriverInput GamepadInput(const Input& input);
// The on-screen controls read by the settings' mode; nothing without a holder.
DriverInput MobileInput(const ControllerSettings& settings, const MobileButtons* holder,
                        const Input& input);

}  // namespace parkade

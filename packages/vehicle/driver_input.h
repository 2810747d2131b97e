#pragma once
// What a driver asks of the car this moment, and the sources it comes from: the keyboard (with
// pedal values that ramp, so that a tap is a gentle push), a game controller, and the on-screen
// controls of the current mobile scheme, each through the player's bindings. All of them drive at
// once: pedals take the strongest source, steering the one turned furthest.
#include "engine/core/input.h"
#include "engine/core/input_bindings.h"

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

// The bound keys (W/S or Up/Down for gas and brake, A/D or Left/Right to steer, Space for the
// handbrake unless the player changed them). With the settings' steering assist on, steering
// eases in at steerRate times the steering sensitivity and back to the centre at steerReturn;
// with it off, it goes straight to the keys' lock and straight back.
class KeyboardPedals {
public:
    float gasRise = 1.2f, gasFall = 4.0f;  // per second
    float brakeRise = 3.0f, brakeFall = 6.0f;
    float steerRate = 3.0f, steerReturn = 5.0f;
    DriverInput Update(const Input& input, const InputBindings& bindings,
                       const ControllerSettings& settings, float dt);
    void Reset() { state_ = {}; }

private:
    DriverInput state_;
};

// The bound controller inputs; steering scaled by the settings' steering sensitivity.
DriverInput GamepadInput(const Input& input, const InputBindings& bindings,
                         const ControllerSettings& settings);
// The on-screen controls read by the settings' mode, the wheel and tilt scaled by the steering
// sensitivity; nothing without a holder.
DriverInput MobileInput(const ControllerSettings& settings, const MobileButtons* holder,
                        const Input& input);

}  // namespace parkade

/*
 * Reads the keyboard, the controller and the on-screen controls into one common DriverInput shape,
 * which Combine merges two at a time. Only the keyboard source keeps state: each Update moves its
 * pedals, and its steering when the assist is on, by a rate times dt from where the last call left
 * them. The other two are worked out afresh from their arguments on each call.
 */
#include "packages/vehicle/driver_input.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_util.h"
#include "packages/vehicle/controller_settings.h"
#include "packages/vehicle/mobile_buttons.h"

namespace parkade {

DriverInput Combine(const DriverInput& a, const DriverInput& b) {
    DriverInput out;
    out.gas = std::max(a.gas, b.gas);
    out.brake = std::max(a.brake, b.brake);
    // Compares size only and keeps the winner's sign; on a tie such as -1 against 1, a wins.
    out.steer = std::fabs(a.steer) >= std::fabs(b.steer) ? a.steer : b.steer;
    out.handbrake = a.handbrake || b.handbrake;
    return out;
}

namespace {
float Sensitive(float steer, const ControllerSettings& s) {
    return Clamp(steer * s.steerSensitivity, -1, 1);
}
}  // namespace

DriverInput KeyboardPedals::Update(const Input& in, const InputBindings& b,
                                   const ControllerSettings& settings, float dt) {
    bool gas = b.KeyHeld(in, Action::Gas);
    bool brake = b.KeyHeld(in, Action::Brake);
    // Left and right held together cancel to 0, which then counts as centring.
    float steer = float(b.KeyHeld(in, Action::SteerRight)) - float(b.KeyHeld(in, Action::SteerLeft));
    // At the default rates a full press takes about 0.83 s (1 / 1.2) and letting go 0.25 s (1 /
    // 4).
    state_.gas = MoveTowards(state_.gas, gas ? 1.0f : 0.0f, (gas ? gasRise : gasFall) * dt);
    state_.brake =
        MoveTowards(state_.brake, brake ? 1.0f : 0.0f, (brake ? brakeRise : brakeFall) * dt);
    if (settings.keyboardSteerAssist) {
        // Centring (or turning across) is quicker than turning in.
        bool turningIn = steer != 0 && steer * state_.steer >= 0;
        // With the wheel at -0.5 and right held the product is negative, so steerReturn applies
        // until the wheel is no longer left of centre.
        float rate = turningIn ? steerRate * settings.steerSensitivity : steerReturn;
        state_.steer = MoveTowards(state_.steer, steer, rate * dt);
    } else {
        state_.steer = steer;
    }
    state_.handbrake = b.KeyHeld(in, Action::Handbrake);
    return state_;
}

DriverInput GamepadInput(const Input& in, const InputBindings& b, const ControllerSettings& s) {
    if (!in.Gamepad().connected) return {};
    float steer = b.PadValue(in, Action::SteerRight) - b.PadValue(in, Action::SteerLeft);
    return {b.PadValue(in, Action::Gas), b.PadValue(in, Action::Brake), Sensitive(steer, s),
            b.PadValue(in, Action::Handbrake) > 0.5f};
}

namespace {
float Value(const Ref<HoldButton>& b) {
    const HoldButton* h = b.get();
    return h && h->isActiveAndEnabled() ? h->value() : 0.0f;
}
}  // namespace

DriverInput MobileInput(const ControllerSettings& s, const MobileButtons* holder, const Input& in) {
    DriverInput out;
    if (!holder || !holder->isActiveAndEnabled()) return out;
    out.gas = Value(holder->gasPedal);
    out.brake = Value(holder->brakePedal);
    out.handbrake = Value(holder->handbrakeButton) > 0.5f;
    switch (s.mobileController) {
        case MobileControlMode::TouchScreen:
            out.steer = Value(holder->rightButton) - Value(holder->leftButton);
            break;
        case MobileControlMode::Gyro: {
            float x = in.Tilt().x;  // g to the right when the device leans right
            // Taking the dead zone off the size makes steering start from 0 at its edge: with a
            // zone of 0.1, a tilt of -0.3 counts as -0.2.
            float past = std::max(std::fabs(x) - s.tiltDeadZone, 0.0f);
            out.steer = Sensitive(Clamp(std::copysign(past, x) * s.tiltSensitivity, -1, 1), s);
            break;
        }
        case MobileControlMode::SteeringWheel: {
            const SteeringWheelControl* w = holder->steeringWheel.get();
            if (w && w->isActiveAndEnabled()) out.steer = Sensitive(w->input(), s);
            break;
        }
    }
    return out;
}

}  // namespace parkade

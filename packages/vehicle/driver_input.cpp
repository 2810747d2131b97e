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
    out.steer = std::fabs(a.steer) >= std::fabs(b.steer) ? a.steer : b.steer;
    out.handbrake = a.handbrake || b.handbrake;
    return out;
}

DriverInput KeyboardPedals::Update(const Input& in, float dt) {
    bool gas = in.GetKey(Key::W) || in.GetKey(Key::Up);
    bool brake = in.GetKey(Key::S) || in.GetKey(Key::Down);
    float steer = float(in.GetKey(Key::D) || in.GetKey(Key::Right)) -
                  float(in.GetKey(Key::A) || in.GetKey(Key::Left));
    state_.gas = MoveTowards(state_.gas, gas ? 1.0f : 0.0f, (gas ? gasRise : gasFall) * dt);
    state_.brake =
        MoveTowards(state_.brake, brake ? 1.0f : 0.0f, (brake ? brakeRise : brakeFall) * dt);
    // Centring (or turning across) is quicker than turning in.
    bool turningIn = steer != 0 && steer * state_.steer >= 0;
    state_.steer = MoveTowards(state_.steer, steer, (turningIn ? steerRate : steerReturn) * dt);
    state_.handbrake = in.GetKey(Key::Space);
    return state_;
}

DriverInput GamepadInput(const Input& in) {
    const GamepadState& p = in.Gamepad();
    if (!p.connected) return {};
    return {Clamp01(p.gas), Clamp01(p.brake), Clamp(p.steer, -1, 1), p.handbrake};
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
            float past = std::max(std::fabs(x) - s.tiltDeadZone, 0.0f);
            out.steer = Clamp(std::copysign(past, x) * s.tiltSensitivity, -1, 1);
            break;
        }
        case MobileControlMode::SteeringWheel: {
            const SteeringWheelControl* w = holder->steeringWheel.get();
            if (w && w->isActiveAndEnabled()) out.steer = w->input();
            break;
        }
    }
    return out;
}

}  // namespace parkade

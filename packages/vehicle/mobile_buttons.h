#pragma once
// Holder of the on-screen controls the player's car reads: the control set-up of the play scene
// fills its slots for the chosen scheme. Which slots count depends on the controller settings'
// mode: touch buttons steer with left/right, tilt with the accelerometer, the wheel scheme with
// the steering wheel; gas and brake count in every mode. An empty slot reads as released.
#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "packages/vehicle/hold_button.h"
#include "packages/vehicle/steering_wheel_control.h"

namespace parkade {

class MobileButtons final : public Component {
public:
    static constexpr std::string_view kTypeName = "MobileButtons";

    Ref<HoldButton> gasPedal;
    Ref<HoldButton> brakePedal;
    Ref<HoldButton> leftButton;
    Ref<HoldButton> rightButton;
    Ref<SteeringWheelControl> steeringWheel;
    Ref<HoldButton> handbrakeButton;

    void Enabled() override;
    void Disabled() override;
    static void Reflect(TypeBuilder<MobileButtons>& t);
};

}  // namespace parkade

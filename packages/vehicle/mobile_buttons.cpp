/*
 * Keeps this holder registered with the ControllerSettings service for as long as it is enabled.
 */
#include "packages/vehicle/mobile_buttons.h"

#include "engine/core/runtime.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {

void MobileButtons::Enabled() {
    runtime().GetService<ControllerSettings>().RegisterButtons(*this);
}

void MobileButtons::Disabled() {
    runtime().GetService<ControllerSettings>().UnregisterButtons(*this);
}

void MobileButtons::Reflect(TypeBuilder<MobileButtons>& t) {
    // The registered names are separate strings, so renaming a member leaves its registered name
    // as it was until the string is changed too.
    t.field("gasPedal", &MobileButtons::gasPedal);
    t.field("brakePedal", &MobileButtons::brakePedal);
    t.field("leftButton", &MobileButtons::leftButton);
    t.field("rightButton", &MobileButtons::rightButton);
    t.field("steeringWheel", &MobileButtons::steeringWheel);
    t.field("handbrakeButton", &MobileButtons::handbrakeButton);
}

}  // namespace parkade

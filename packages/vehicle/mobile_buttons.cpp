#include "packages/vehicle/mobile_buttons.h"

#include "packages/vehicle/controller_settings.h"

namespace parkade {

void MobileButtons::Enabled() {
    ControllerSettings::Instance().RegisterButtons(*this);
}

void MobileButtons::Disabled() {
    ControllerSettings::Instance().UnregisterButtons(*this);
}

void MobileButtons::Reflect(TypeBuilder<MobileButtons>& t) {
    t.field("gasPedal", &MobileButtons::gasPedal);
    t.field("brakePedal", &MobileButtons::brakePedal);
    t.field("leftButton", &MobileButtons::leftButton);
    t.field("rightButton", &MobileButtons::rightButton);
    t.field("steeringWheel", &MobileButtons::steeringWheel);
    t.field("handbrakeButton", &MobileButtons::handbrakeButton);
}

}  // namespace parkade

/*
 * Keeps one slot each for the on-screen controls and the player's car, where the latest
 * registration replaces the one before.
 */
#include "packages/vehicle/controller_settings.h"

#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/mobile_buttons.h"

namespace parkade {

std::vector<EnumName> EnumNames(MobileControlMode) {
    // These numbers repeat the enumerators' values, so both change together.
    return {{"TouchScreen", 0}, {"Gyro", 1}, {"SteeringWheel", 2}};
}

MobileButtons* ControllerSettings::buttons() const {
    return buttons_.get();
}

void ControllerSettings::RegisterButtons(MobileButtons& holder) {
    buttons_ = Ref<MobileButtons>(holder);
}

void ControllerSettings::UnregisterButtons(const MobileButtons& holder) {
    if (buttons_.id() == holder.handle()) buttons_ = {};
}

CarController* ControllerSettings::playerCar() const {
    return playerCar_.get();
}

void ControllerSettings::RegisterPlayerCar(CarController& car) {
    playerCar_ = Ref<CarController>(car);
}

void ControllerSettings::UnregisterPlayerCar(const CarController& car) {
    // CarController::Disabled calls this even for cars that never registered; if A then B
    // registered, switching off A leaves B.
    if (playerCar_.id() == car.handle()) playerCar_ = {};
}

}  // namespace parkade

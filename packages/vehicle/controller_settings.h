#pragma once
// The vehicle package's controller settings: which on-screen scheme drives the car on a phone, and
// how tilt maps to steering. A service of the runtime (rt.GetService<ControllerSettings>()), one
// per game like the player's stored choice it mirrors: it outlives scenes, so the settings screens
// of the menu scene set it for the play scene, and a second game in the same process has its own.
// The holder of on-screen controls and the player's car register here as weak handles, so nothing
// dangles when their scene goes.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_info.h"
#include "engine/core/typed_registry.h"

namespace parkade {

class MobileButtons;
class CarController;

enum class MobileControlMode : uint8_t {
    TouchScreen,    // gas and brake pedals, left and right arrows
    Gyro,           // pedals; steering by tilting the device
    SteeringWheel,  // pedals and the package's on-screen wheel
};
std::vector<EnumName> EnumNames(MobileControlMode);

class ControllerSettings final : public Service {
public:
    MobileControlMode mobileController = MobileControlMode::TouchScreen;
    // Steering per g of sideways tilt, and the tilt (in g) ignored around level.
    float tiltSensitivity = 2.5f;
    float tiltDeadZone = 0.04f;
    // The player's steering: stick, tilt and wheel turns are multiplied by the sensitivity
    // (kept to full lock), and keyboard steering turns in that much faster. With the assist on,
    // keyboard steering eases in and back to the centre; off, a key is full lock at once.
    static constexpr float kMinSteerSensitivity = 0.5f, kMaxSteerSensitivity = 2.0f;
    float steerSensitivity = 1.0f;
    bool keyboardSteerAssist = true;

    MobileButtons* buttons() const;
    void RegisterButtons(MobileButtons& holder);
    void UnregisterButtons(const MobileButtons& holder);
    // The car the player drives (the last controllable car switched on).
    CarController* playerCar() const;
    void RegisterPlayerCar(CarController& car);
    void UnregisterPlayerCar(const CarController& car);

private:
    Ref<MobileButtons> buttons_;
    Ref<CarController> playerCar_;
};

}  // namespace parkade

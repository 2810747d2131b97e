/*
 * Puts the package's seven types into the registry by explicit calls, so a further type needs its
 * own include and Add line.
 */
#include "packages/vehicle/register_vehicle_package.h"

#include "engine/core/type_info.h"
#include "packages/vehicle/car_audio.h"
#include "packages/vehicle/car_camera.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/hold_button.h"
#include "packages/vehicle/mobile_buttons.h"
#include "packages/vehicle/steering_wheel_control.h"

namespace parkade {

void RegisterVehiclePackage() {
    // Held by reference, so the additions reach the global registry itself.
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<CarController>();
    r.Add<CarCamera>();
    r.Add<CarAudio>();
    r.Add<MobileButtons>();
    r.Add<HoldButton>();
    r.Add<SteeringWheelControl>();
    r.Add<Dashboard>();
}

}  // namespace parkade

/*
 * Turns the wheel's picture alone and leaves Steering's angle and input untouched, so what is
 * shown does not feed back into the steering.
 */
#include "game/controls/wheel_follows_car.h"

#include "engine/core/runtime.h"
#include "engine/math/math_util.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {

void WheelFollowsCar::AfterFrame() {
    const Steering* s = steering.get();
    if (!s || s->isSteeringWheelPressed() || !Approximately(0, s->steeringWheelAngle)) return;
    const CarController* car = runtime().GetService<ControllerSettings>().playerCar();
    RectTransform* rect = s->GetComponent<RectTransform>();
    // maxSteerAngle is the divisor below, so it has to be positive.
    if (!car || !rect || car->maxSteerAngle <= 0) return;
    // A steer angle of 15 out of 30 gives 0.5, drawn as -135 degrees when the wheel's maximum is
    // 270.
    const float turn = Clamp(car->steerAngle() / car->maxSteerAngle, -1, 1);
    // Interface rotations are anticlockwise on screen; steering right turns the wheel clockwise.
    rect->SetRotation({0, 0, -turn * s->steeringWheelMaximumsteerAngle});
}

void WheelFollowsCar::Reflect(TypeBuilder<WheelFollowsCar>& t) {
    t.field("steering", &WheelFollowsCar::steering);
}

}  // namespace parkade

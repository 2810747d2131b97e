#include "game/assist/path_prediction.h"

#include <cmath>
#include <numbers>

namespace parkade {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

PathPoint PredictCarPoint(const CarGeometry& car, float steerDegrees, float along, Vec3 onCar) {
    const float t = std::tan(steerDegrees * kDegToRad);
    float x = 0, z = along, turn = 0;  // turn: radians, positive to the right
    if (std::fabs(t) > 1e-4f && car.wheelBase > 0) {
        const float radius = car.wheelBase / t;  // signed: the turn's centre is at x = radius
        turn = along / radius;
        x = radius * (1 - std::cos(turn));
        z = radius * std::sin(turn);
    }
    // The point keeps its place on the car, which has turned about its up axis.
    PathPoint p;
    p.heading = Quat::AngleAxis(turn / kDegToRad, Vec3::Up());
    p.position = car.rearAxle + Vec3{x, 0, z} + p.heading * (onCar - car.rearAxle);
    return p;
}

PathPoint PredictRearAxle(const CarGeometry& car, float steerDegrees, float along, float side) {
    // The wheel sits half the track out along the rear axle.
    return PredictCarPoint(car, steerDegrees, along,
                           car.rearAxle + Vec3{side * car.trackWidth / 2, 0, 0});
}

}  // namespace parkade

#include "game/assist/path_prediction.h"

#include <cmath>
#include <numbers>

namespace parkade {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

PathPoint PredictRearAxle(const CarGeometry& car, float steerDegrees, float along, float side) {
    const float t = std::tan(steerDegrees * kDegToRad);
    float x = 0, z = along, turn = 0;  // turn: radians, positive to the right
    if (std::fabs(t) > 1e-4f && car.wheelBase > 0) {
        const float radius = car.wheelBase / t;  // signed: the turn's centre is at x = radius
        turn = along / radius;
        x = radius * (1 - std::cos(turn));
        z = radius * std::sin(turn);
    }
    // The wheel sits half the track out along the car's turned right-hand side.
    const float half = side * car.trackWidth / 2;
    const Vec3 right{std::cos(turn), 0, -std::sin(turn)};
    PathPoint p;
    p.position = car.rearAxle + Vec3{x, 0, z} + right * half;
    p.heading = Quat::AngleAxis(turn / kDegToRad, Vec3::Up());
    return p;
}

}  // namespace parkade

/*
 * Turns engine speed into a torque fraction by straight lines between five fixed points.
 */
#include "packages/vehicle/engine_curve.h"

#include <array>

#include "engine/math/math_util.h"

namespace parkade {

float EngineTorqueFactor(float rpmFraction) {
    struct Point {
        float rpm, torque;
    };
    static constexpr std::array<Point, 5> kCurve{
        {{0.0f, 0.72f}, {0.3f, 0.93f}, {0.55f, 1.0f}, {0.8f, 0.9f}, {1.0f, 0.7f}}};
    float x = Clamp01(rpmFraction);
    for (size_t i = 1; i < kCurve.size(); ++i) {
        if (x <= kCurve[i].rpm) {
            const Point& a = kCurve[i - 1];
            const Point& b = kCurve[i];
            // At x = 0.15, halfway through the first segment, this gives 0.72 + 0.21 * 0.5 =
            // 0.825.
            return a.torque + (b.torque - a.torque) * (x - a.rpm) / (b.rpm - a.rpm);
        }
    }
    return kCurve.back().torque;
}

}  // namespace parkade

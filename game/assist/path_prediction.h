#pragma once
// Where a car's rear wheels and corners go when it rolls on at its present steering angle: a car
// with fixed rear wheels turns about a point on its rear axle line, at the wheelbase over the
// tangent of the front wheels' angle. Everything is in the car's own frame (x right, z forward).
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace parkade {

struct CarGeometry {
    Vec3 rearAxle;         // the middle of the rear axle
    float wheelBase = 0;   // rear axle to front axle
    float trackWidth = 0;  // between the rear wheels' centres
};

struct PathPoint {
    Vec3 position;  // in the car's frame
    Quat heading;   // the car's turn so far, about its up axis
};

// The point `side` (-1 left wheel, 0 axle middle, 1 right wheel) of the rear axle after `along`
// metres (negative: backwards) at `steerDegrees` (positive to the right).
PathPoint PredictRearAxle(const CarGeometry& car, float steerDegrees, float along, float side);

// Where the point `onCar` of the car (its own frame, as it stands now) is once the rear axle
// has gone `along` metres: a front corner, which swings wider than the wheels in a turn.
PathPoint PredictCarPoint(const CarGeometry& car, float steerDegrees, float along, Vec3 onCar);

}  // namespace parkade

/*
 * Follows the car in two smoothed stages: first the yaw, then a position worked out from that
 * smoothed yaw, so the point ahead swings round with the view. Enabled raises snap_, and the first
 * AfterFrame that finds a car uses and clears it, so the jump waits for a car to exist.
 */
#include "game/controls/top_down_camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/math/math_util.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {

namespace {
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

float DeltaAngle(float from, float to) {
    // Gives the short way round, within -180..180: from 350 to 10 is -340, which becomes 20.
    return std::remainder(to - from, 360.0f);
}
}  // namespace

SceneObject* TopDownCamera::Car() const {
    if (SceneObject* t = target.get()) return t;
    if (CarController* car = runtime().GetService<ControllerSettings>().playerCar()) return &car->object();
    return nullptr;
}

void TopDownCamera::Enabled() {
    snap_ = true;
}

void TopDownCamera::AfterFrame() {
    const SceneObject* car = Car();
    if (!car) return;
    const Vec3 fwd = car->forward();
    // A car on its nose or tail has no heading: keep the last one.
    const bool level = std::fabs(fwd.x) + std::fabs(fwd.z) > 1e-4f;
    const float carYaw = level ? std::atan2(fwd.x, fwd.z) * kDegrees : yaw_;
    const float dt = runtime().time().deltaTime;
    if (snap_) {
        yaw_ = carYaw;
    } else if (dt > 0) {
        // The exponential makes the swing independent of frame rate: at a damping of 3, one second
        // closes about 95% of a fixed gap, however many frames it takes.
        yaw_ += DeltaAngle(yaw_, carYaw) * (1 - std::exp(-headingDamping * dt));
    }
    const float r = yaw_ / kDegrees;
    const Vec3 heading{std::sin(r), 0, std::cos(r)};
    const Vec3 wanted = car->position() + heading * ahead + Vec3::Up() * height;
    if (snap_) {
        snap_ = false;
        smoothed_ = wanted;
        velocity_ = {};
    } else if (dt > 0) {
        smoothed_ = SmoothDamp(smoothed_, wanted, velocity_, smoothTime, dt);
    }
    object().SetPosition(smoothed_);
    // World up would be parallel to a view straight down, so the heading serves as the up
    // direction.
    object().SetRotation(Quat::LookRotation(Vec3{0, -1, 0}, heading));
}

void TopDownCamera::Reflect(TypeBuilder<TopDownCamera>& t) {
    t.field("target", &TopDownCamera::target);
    t.field("height", &TopDownCamera::height);
    t.field("ahead", &TopDownCamera::ahead);
    t.field("smoothTime", &TopDownCamera::smoothTime);
    t.field("headingDamping", &TopDownCamera::headingDamping);
}

}  // namespace parkade

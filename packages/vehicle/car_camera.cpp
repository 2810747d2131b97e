/*
 * Places a chase camera after each frame's movement. It reads the car's drawn pose, eases a yaw
 * and a position towards the spot behind the car, shortens the line to the car if a wall is in the
 * way, and turns the object to face the car. The eased yaw, position and velocity carry over
 * between frames and are reset when the car changes.
 */
#include "packages/vehicle/car_camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/math/math_util.h"
#include "engine/physics/physics_world.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Gives the shorter way round, from -180 to 180. From 350 to 10, fmod leaves -340 and adding 360
// makes it 20. `yaw_` may therefore grow past 360 without harm to the result.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Yaw 0 gives +z and 90 gives +x, matching the atan2(x, z) that measures the car's yaw.
Vec3 Heading(float yawDegrees) {
    return {std::sin(yawDegrees * kDegToRad), 0, std::cos(yawDegrees * kDegToRad)};
}
}  // namespace

void CarCamera::FirstFrame() {
    const SceneGraphics* graphics = runtime().System<SceneGraphics>();
    // Without a graphics system the view counts as drawn, so the wall sweep stays on.
    viewDrawn_ = !graphics || graphics->drawn;
}

void CarCamera::AfterFrame() {
    CarController* car = playerCar.get();
    if (!car) return;
    const SceneObject& target = car->object();
    // Follow the car where it is drawn this frame (between its last two physics steps), not
    // where the last step left it: the view then moves with the car at any display rate.
    Vec3 carPos = target.position();
    // The object's own pose stands in when there is no physics world to blend it.
    Quat carRot = target.rotation();
    if (const PhysicsWorld* w = target.scene() ? PhysicsWorld::Find(*target.scene()) : nullptr)
        w->InterpolatedPose(target, w->InterpolationAlpha(), carPos, carRot);
    Vec3 fwd = carRot * Vec3::Forward();
    // A car pointing straight up or down has no usable heading, so the present yaw is kept.
    float carYaw =
        (std::fabs(fwd.x) + std::fabs(fwd.z) > 1e-4f) ? std::atan2(fwd.x, fwd.z) / kDegToRad : yaw_;
    float dt = runtime().time().deltaTime;
    bool retarget = followed_ != car->handle();
    if (retarget) {
        followed_ = car->handle();
        yaw_ = carYaw;
    } else if (dt > 0) {
        // With damping 4 at 60 frames per second, each frame closes about 6.4 percent of the gap,
        // so 90 degrees shrinks by about 5.8.
        yaw_ += DeltaAngle(yaw_, carYaw) * (1 - std::exp(-rotationDamping * dt));
    }
    Vec3 wanted = carPos + Vec3::Up() * height - Heading(yaw_) * distance;
    if (retarget) {
        smoothed_ = wanted;
        // Otherwise the speed gained behind the old car would push the view off its new spot.
        velocity_ = {};
    } else if (dt > 0) {
        smoothed_ = SmoothDamp(smoothed_, wanted, velocity_, positionSmoothTime, dt);
    }

    // Keep a clear line from the car to the camera: pull in in front of any wall.
    Vec3 pivot = carPos + Vec3::Up() * lookAtHeight;
    // The wall correction works on a copy; `smoothed_` never sees it, so the easing goes on as if
    // there were no wall.
    Vec3 place = smoothed_;
    Vec3 out = place - pivot;
    float length = out.Length();
    if (length > 1e-3f && object().scene() && viewDrawn_) {
        RaycastHit hit;
        PhysicsWorld& world = PhysicsWorld::Of(*object().scene());
        // `out` keeps its full length, so the allowed distance is divided by it: a hit at 3 on a
        // line of 6 with margin 0.1 puts the camera at 2.9 / 6 of `out`. The floor of 0 stops it
        // from passing behind the pivot.
        if (world.SphereCast(pivot, wallRadius, out, length, hit, PhysicsLayer::kStatic))
            place = pivot + out * (std::max(hit.distance - wallMargin, 0.0f) / length);
    }
    object().SetPosition(place);
    Vec3 look = pivot - place;
    // Pulled right onto the pivot, the camera has no direction to look in and keeps its last
    // rotation.
    if (look.LengthSquared() > 1e-8f) object().SetRotation(Quat::LookRotation(look));
}

void CarCamera::Reflect(TypeBuilder<CarCamera>& t) {
    t.field("playerCar", &CarCamera::playerCar);
    t.field("distance", &CarCamera::distance);
    t.field("height", &CarCamera::height);
    t.field("lookAtHeight", &CarCamera::lookAtHeight);
    t.field("positionSmoothTime", &CarCamera::positionSmoothTime);
    t.field("rotationDamping", &CarCamera::rotationDamping);
    t.field("wallRadius", &CarCamera::wallRadius);
    t.field("wallMargin", &CarCamera::wallMargin);
}

}  // namespace parkade

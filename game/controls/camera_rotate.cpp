/*
 * Circles a camera round a target. Each AfterFrame advances the orbit angle, works out the wanted
 * place on the circle, eases the camera towards it and then turns it to face the target. Without a
 * target the camera stays put and the angle doesn't advance.
 */
#include "game/controls/camera_rotate.h"

#include "engine/core/runtime.h"
#include "engine/math/math_util.h"

namespace parkade {

void CameraRotate::AfterFrame() {
    if (!TargetLookAt) return;
    rotX += runtime().time().deltaTime * speed;
    // height is passed as the tilt about the x axis, so it is an angle and not a distance; rotX
    // turns about the y axis.
    desiredPosition = CalculatePosition(height, rotX, Distance);
    UpdatePosition();
}

Vec3 CameraRotate::CalculatePosition(float rotationX, float rotationY, float distance) const {
    const Vec3 direction{0, 0, -distance};
    const Quat rotation = Quat::Euler(rotationX, rotationY, 0);
    return TargetLookAt->position() + rotation * direction;
}

void CameraRotate::UpdatePosition() {
    const float dt = runtime().time().deltaTime;
    position.x = SmoothDamp(position.x, desiredPosition.x, velX, X_Smooth, dt);
    position.y = SmoothDamp(position.y, desiredPosition.y, velY, Y_Smooth, dt);
    // z shares the horizontal smoothing time.
    position.z = SmoothDamp(position.z, desiredPosition.z, velZ, X_Smooth, dt);
    SceneObject& camera = object();
    camera.SetPosition(position);
    // Reads the position just set, so the move must come before the aiming.
    camera.SetRotation(Quat::LookRotation(TargetLookAt->position() - camera.position()));
}

void CameraRotate::Reflect(TypeBuilder<CameraRotate>& t) {
    t.field("TargetLookAt", &CameraRotate::TargetLookAt);
    t.field("Distance", &CameraRotate::Distance);
    t.field("X_Smooth", &CameraRotate::X_Smooth);
    t.field("Y_Smooth", &CameraRotate::Y_Smooth);
    t.field("height", &CameraRotate::height);
    t.field("speed", &CameraRotate::speed);
}

}  // namespace parkade

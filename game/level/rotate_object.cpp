#include "game/level/rotate_object.h"

#include "engine/core/runtime.h"

namespace parkade {

void RotateObject::Frame() {
    const float degrees = speed * runtime().time().deltaTime;
    SceneObject& o = object();
    // Each turn is about the object's own axis as it stands after the previous one.
    if (x) o.SetLocalRotation(o.localRotation() * Quat::AngleAxis(degrees, Vec3::Right()));
    if (y) o.SetLocalRotation(o.localRotation() * Quat::AngleAxis(degrees, Vec3::Up()));
    if (z) o.SetLocalRotation(o.localRotation() * Quat::AngleAxis(degrees, Vec3::Forward()));
}

void RotateObject::Reflect(TypeBuilder<RotateObject>& t) {
    t.field("speed", &RotateObject::speed);
    t.field("x", &RotateObject::x);
    t.field("y", &RotateObject::y);
    t.field("z", &RotateObject::z);
}

}  // namespace parkade

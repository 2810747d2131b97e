/*
 * Turns the object by real time and stops once the idle time reaches its limit.
 */
#include "game/menus/turntable.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace parkade {

void Turntable::Created() {
    angle_ = object().localEulerAngles().y;
}

void Turntable::Frame() {
    const float dt = runtime().time().unscaledDeltaTime;
    idle_ = runtime().input().activeThisFrame() ? 0 : idle_ + dt;
    if (resting()) return;
    // The remainder keeps the angle small however long it turns: 359 plus 1.8 degrees becomes 0.8.
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
    object().SetLocalRotation(Quat::Euler({0, angle_, 0}));
}

void Turntable::Reflect(TypeBuilder<Turntable>& t) {
    t.field("degreesPerSecond", &Turntable::degreesPerSecond);
    t.field("restAfterSeconds", &Turntable::restAfterSeconds);
}

}  // namespace parkade

#include "game/menus/turntable.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace parkade {

void Turntable::Created() {
    angle_ = object().localEulerAngles().y;
}

void Turntable::Frame() {
    angle_ = std::fmod(angle_ + degreesPerSecond * runtime().time().unscaledDeltaTime, 360.0f);
    object().SetLocalRotation(Quat::Euler({0, angle_, 0}));
}

void Turntable::Reflect(TypeBuilder<Turntable>& t) {
    t.field("degreesPerSecond", &Turntable::degreesPerSecond);
}

}  // namespace parkade

#include "game/controls/lift_keys.h"

#include "engine/core/runtime.h"

namespace parkade {

void LiftKeys::Frame() {
    ForkLift* lift = forkLift.get();
    if (!lift) return;
    const Input& in = runtime().input();
    const bool raise = in.GetKey(Key::R) || in.Gamepad().upHeld;
    const bool lower = in.GetKey(Key::F) || in.Gamepad().downHeld;
    if (raise != raising_) lift->lifterMoveUp(raise);
    if (lower != lowering_) lift->lifterMoveDown(lower);
    raising_ = raise;
    lowering_ = lower;
}

// Switched off while held (the forklift not in play): let go, as a lifted finger would.
void LiftKeys::Disabled() {
    ForkLift* lift = forkLift.get();
    if (lift && raising_) lift->lifterMoveUp(false);
    if (lift && lowering_) lift->lifterMoveDown(false);
    raising_ = lowering_ = false;
}

void LiftKeys::Reflect(TypeBuilder<LiftKeys>& t) {
    t.field("forkLift", &LiftKeys::forkLift);
}

}  // namespace parkade

/*
 * Turns two button flags into movement of the fork. The lifterMove methods only store the flags;
 * Frame reads them and moves the fork through MoveLifter.
 */
#include "game/level/fork_lift.h"

#include "engine/core/runtime.h"

namespace parkade {

// The limits are tested before each step, so the fork may end one step past them.
void ForkLift::Frame() {
    // Copied before the early return, so raising() and lowering() follow the buttons even with no
    // fork set.
    movedUp_ = up;
    movedDown_ = down;
    SceneObject* fork = lifter.get();
    if (!fork) return;
    const float step = speed * runtime().time().deltaTime;
    if (up && fork->localPosition().y < kTop) MoveLifter(step);
    if (down && fork->localPosition().y > kBottom) MoveLifter(-step);
}

// Needs lifter to be set, which Frame has checked. The local rotation tilts the step with the
// fork.
void ForkLift::MoveLifter(float step) {
    SceneObject& fork = *lifter;
    fork.SetLocalPosition(fork.localPosition() + fork.localRotation() * Vec3{0, step, 0});
}

void ForkLift::lifterMoveUp(bool value) {
    up = value;
}

void ForkLift::lifterMoveDown(bool value) {
    down = value;
}

void ForkLift::Reflect(TypeBuilder<ForkLift>& t) {
    t.field("lifter", &ForkLift::lifter);
    t.field("speed", &ForkLift::speed);
    t.method("lifterMoveUp", &ForkLift::lifterMoveUp);
    t.method("lifterMoveDown", &ForkLift::lifterMoveDown);
}

}  // namespace parkade

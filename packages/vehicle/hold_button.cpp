/*
 * Counts the pointers holding the button and moves its value towards 1 or 0 each frame. Pointer
 * events change only the count, so the value follows at the next Frame.
 */
#include "packages/vehicle/hold_button.h"

#include "engine/core/runtime.h"
#include "engine/math/math_util.h"

namespace parkade {

void HoldButton::SetPressed(bool down) {
    // Sets the count outright, so false lets go for every finger.
    holders_ = down ? 1 : 0;
}

bool HoldButton::HandlesPointer(EventTriggerType kind) const {
    return kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp;
}

void HoldButton::OnPointer(EventTriggerType kind, PointerEventData& event) {
    if (kind == EventTriggerType::PointerDown) ++holders_;
    // A release may come after Disabled cleared the count, which must not go below zero.
    if (kind == EventTriggerType::PointerUp && holders_ > 0) --holders_;
    event.Use();
}

void HoldButton::Frame() {
    // Real time: the pedal feels the same while a slow-motion zone has the game slowed down.
    float dt = runtime().time().unscaledDeltaTime;
    value_ =
        pressed() ? MoveTowards(value_, 1, sensitivity * dt) : MoveTowards(value_, 0, gravity * dt);
}

void HoldButton::Disabled() {
    holders_ = 0;
    value_ = 0;
}

void HoldButton::Reflect(TypeBuilder<HoldButton>& t) {
    t.field("sensitivity", &HoldButton::sensitivity);
    t.field("gravity", &HoldButton::gravity);
    t.method("SetPressed", &HoldButton::SetPressed);
}

}  // namespace parkade

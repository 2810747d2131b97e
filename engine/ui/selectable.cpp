/*
 * Keeps the interactable flag and a count of held pointers, and recomputes the target image's tint
 * from both whenever either changes.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"

namespace parkade {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    UpdateLook();
}

void Selectable::Created() {
    // Fills the reference only when it is unset, so an image chosen earlier wins.
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Selectable::Enabled() {
    UpdateLook();
}

void Selectable::Disabled() {
    // A control switched off mid-press never sees the release.
    pressCount_ = 0;
    UpdateLook();
}

void Selectable::NotePress(EventTriggerType kind) {
    if (kind == EventTriggerType::PointerDown) ++pressCount_;
    // A release can arrive after Disabled cleared the count, so it must not go below zero.
    if (kind == EventTriggerType::PointerUp && pressCount_ > 0) --pressCount_;
    UpdateLook();
}

void Selectable::UpdateLook() {
    Image* g = targetGraphic.get();
    if (!g) return;
    // Tested first, so the disabled tint wins even while a pointer is held.
    if (!interactable_)
        g->SetTint(disabledColor);
    else if (isPressed())
        g->SetTint(pressedColor);
    else
        g->SetTint(normalColor);
}

}  // namespace parkade

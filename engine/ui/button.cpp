/*
 * Turns a routed click into the onClick calls, while presses and releases only go to NotePress.
 * Clicks and script calls share Press, so both obey the same interactable and active test.
 */
#include "engine/ui/button.h"

namespace parkade {

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.field("onClick", &Button::onClick);
    t.method("Press", &Button::Press);
}

void Button::Press() {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

bool Button::HandlesPointer(EventTriggerType kind) const {
    return kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp ||
           kind == EventTriggerType::PointerClick;
}

void Button::OnPointer(EventTriggerType kind, PointerEventData& event) {
    if (kind == EventTriggerType::PointerClick) {
        // Marked used even when Press then declines, as on a button that is not interactable.
        event.Use();
        Press();
        return;
    }
    NotePress(kind);
}

}  // namespace parkade

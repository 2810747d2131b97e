#pragma once
// What every control shares: the interactable flag and the tint of its target image in the
// normal, pressed and disabled states. A control that is not interactable still takes the
// pointer events that reach it (so they do not fall through to what is behind), but acts on
// none of them.
#include "engine/core/handle.h"
#include "engine/core/type_info.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

namespace parkade {

class Selectable : public PointerHandler {
public:
    // The image tinted by the state; when not set, the image on the control's own object.
    Ref<Image> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isPressed() const { return pressCount_ > 0; }

    void Created() override;
    void Enabled() override;
    void Disabled() override;

protected:
    template <class T>
    static void ReflectSelectable(TypeBuilder<T>& t) {
        t.property("interactable", static_cast<bool (T::*)() const>(&Selectable::interactable),
                   static_cast<void (T::*)(bool)>(&Selectable::SetInteractable));
        t.field("targetGraphic", &Selectable::targetGraphic);
        t.field("normalColor", &Selectable::normalColor);
        t.field("pressedColor", &Selectable::pressedColor);
        t.field("disabledColor", &Selectable::disabledColor);
    }
    // Pointer-down / pointer-up bookkeeping for the pressed look (one count per pointer).
    void NotePress(EventTriggerType kind);
    void UpdateLook();

private:
    bool interactable_ = true;
    int pressCount_ = 0;
};

}  // namespace parkade

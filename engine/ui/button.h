#pragma once
// A push button: a click (press and release on it, no drag) runs its onClick list, the calls
// bound in the scene file first, then the listeners scripts added.
#include "engine/core/action_list.h"
#include "engine/ui/selectable.h"

namespace parkade {

class Button : public Selectable {
public:
    static constexpr std::string_view kTypeName = "Button";
    static void Reflect(TypeBuilder<Button>& t);

    ActionList<> onClick;

    // Runs onClick as a click would (when interactable and active); for key shortcuts and the
    // automation driver.
    void Press();

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
};

}  // namespace parkade

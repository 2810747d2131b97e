#pragma once
// The package's on-screen pedal or arrow: pressed by a pointer (mouse or finger) on its object,
// its value climbs towards 1 while held and falls back to 0 when let go, so that a short touch
// gives a gentle push. Several fingers may hold it; it lets go when the last one does, or when
// it is switched off.
#include "engine/ui/pointer_event.h"

namespace parkade {

class HoldButton final : public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "HoldButton";

    float sensitivity = 4.0f;  // rise per second while held
    float gravity = 6.0f;      // fall per second when let go

    float value() const { return value_; }
    bool pressed() const { return holders_ > 0; }
    // For code and the automation driver: as if a pointer pressed or let go.
    void SetPressed(bool down);

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
    void Frame() override;
    void Disabled() override;
    static void Reflect(TypeBuilder<HoldButton>& t);

private:
    int holders_ = 0;
    float value_ = 0;
};

}  // namespace parkade

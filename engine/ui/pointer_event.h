#pragma once
// Pointer events as interface components receive them, and the interface every component that
// takes pointer events implements. The router (ui_system.h) sends each event to the first
// component, on the object under the pointer or one of its parents, that handles that kind.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/vec.h"

namespace parkade {

enum class EventTriggerType : uint8_t {
    PointerDown,
    PointerUp,
    PointerClick,  // press and release on the same element, with no drag in between
    BeginDrag,     // the pointer moved the drag threshold away from where it was pressed
    Drag,          // every frame the pointer moves while dragging
    EndDrag,       // release after a drag
};
std::vector<EnumName> EnumNames(EventTriggerType);

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left, y up
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the pointer went down
    bool dragging = false;
    // Set by a handler that consumed the event; cleared before each delivery.
    bool used = false;
    void Use() { used = true; }
};

class PointerHandler : public Component {
public:
    // Which kinds this component takes; asked when a pointer goes down (to choose the press,
    // click and drag receivers) and before each delivery.
    virtual bool HandlesPointer(EventTriggerType kind) const = 0;
    virtual void OnPointer(EventTriggerType kind, PointerEventData& event) = 0;
};

}  // namespace parkade

/*
 * Pairs each pointer event name with its number, in the enum's declaration order.
 */
#include "engine/ui/pointer_event.h"

namespace parkade {

std::vector<EnumName> EnumNames(EventTriggerType) {
    return {{"PointerDown", 0}, {"PointerUp", 1}, {"PointerClick", 2},
            {"BeginDrag", 3},   {"Drag", 4},      {"EndDrag", 5}};
}

}  // namespace parkade

#pragma once
// A per-object list of pointer-event entries. Each entry names an event kind and holds the
// calls bound in the scene file and the handlers scripts append at run time; every entry of the
// delivered kind runs, in list order. The trigger takes only the kinds it has entries for, so
// other kinds go on to its parents.
#include <functional>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/ui/pointer_event.h"

namespace parkade {

struct EventTriggerEntry {
    static constexpr std::string_view kTypeName = "EventTriggerEntry";
    static void Reflect(TypeBuilder<EventTriggerEntry>& t);

    EventTriggerType eventID = EventTriggerType::PointerClick;
    ActionList<> callback;
    std::vector<std::function<void(PointerEventData&)>> handlers;
};

class EventTrigger : public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "EventTrigger";
    static void Reflect(TypeBuilder<EventTrigger>& t);

    std::vector<EventTriggerEntry> triggers;

    // Appends an entry of this kind with one handler.
    void AddHandler(EventTriggerType kind, std::function<void(PointerEventData&)> handler);

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
};

}  // namespace parkade

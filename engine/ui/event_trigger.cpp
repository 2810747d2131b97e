#include "engine/ui/event_trigger.h"

namespace parkade {

void EventTriggerEntry::Reflect(TypeBuilder<EventTriggerEntry>& t) {
    t.field("eventID", &EventTriggerEntry::eventID);
    t.field("callback", &EventTriggerEntry::callback);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.field("triggers", &EventTrigger::triggers);
}

void EventTrigger::AddHandler(EventTriggerType kind,
                              std::function<void(PointerEventData&)> handler) {
    EventTriggerEntry e;
    e.eventID = kind;
    e.handlers.push_back(std::move(handler));
    triggers.push_back(std::move(e));
}

bool EventTrigger::HandlesPointer(EventTriggerType kind) const {
    for (const auto& e : triggers)
        if (e.eventID == kind) return true;
    return false;
}

void EventTrigger::OnPointer(EventTriggerType kind, PointerEventData& event) {
    // By index: a handler may append entries (the vector moves, each entry's handler list
    // does not). Entries appended during this delivery wait for the next event.
    const size_t n = triggers.size();
    for (size_t i = 0; i < n; ++i) {
        if (triggers[i].eventID != kind) continue;
        triggers[i].callback.Invoke();
        for (size_t h = 0; h < triggers[i].handlers.size(); ++h) triggers[i].handlers[h](event);
    }
}

}  // namespace parkade

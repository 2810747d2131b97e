// The pointer half of UiSystem: turns each pointer's frame state (went down, moved, went up)
// into interface events for the receivers chosen when it went down.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace parkade {
namespace {
float DistanceSquared(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void UiSystem::RoutePointers() {
    const auto& pointers = runtime_.input().Pointers();
    for (const Pointer& p : pointers) {
        auto it = std::find_if(tracks_.begin(), tracks_.end(),
                               [&](const Track& t) { return t.id == p.id && !t.done; });
        size_t i = it == tracks_.end() ? tracks_.size() : static_cast<size_t>(it - tracks_.begin());
        if (p.wentDown) {
            if (i < tracks_.size()) Release(tracks_[i], tracks_[i].last);  // missed release
            i = Press(p.id, p.position);
        }
        if (i >= tracks_.size()) continue;  // held since before this system saw it
        if (!(p.position == tracks_[i].last)) Move(tracks_[i], p.position);
        if (p.wentUp || !p.held) Release(tracks_[i], p.position);
    }
    // A pointer that vanished without a release (its device went away) ends where it was.
    for (Track& t : tracks_) {
        if (t.done) continue;
        bool present = std::any_of(pointers.begin(), pointers.end(),
                                   [&](const Pointer& p) { return p.id == t.id && p.held; });
        if (!present) Release(t, t.last);
    }
    std::erase_if(tracks_, [](const Track& t) { return t.done; });
}

bool UiSystem::PointerOnUi(int pointerId) const {
    for (const Track& t : tracks_)
        if (t.id == pointerId && !t.done) return t.onUi;
    return false;
}

PointerEventData UiSystem::EventFor(const Track& t, Vec2 pos) const {
    PointerEventData e;
    e.pointerId = t.id;
    e.position = pos;
    e.delta = pos - t.last;
    e.pressPosition = t.pressPosition;
    e.dragging = t.dragging;
    return e;
}

void UiSystem::Send(const Ref<PointerHandler>& to, EventTriggerType kind, PointerEventData& e) {
    PointerHandler* h = to.get();
    if (!h || !h->isActiveAndEnabled() || !h->HandlesPointer(kind)) return;
    e.used = false;
    h->OnPointer(kind, e);
}

size_t UiSystem::Press(int id, Vec2 pos) {
    Track t;
    t.id = id;
    t.pressPosition = t.last = pos;
    SceneObject* hit = HitObject(pos);
    t.onUi = hit != nullptr;
    PointerHandler* down = FindHandler(hit, EventTriggerType::PointerDown);
    PointerHandler* click = FindHandler(hit, EventTriggerType::PointerClick);
    t.press = down ? down : click;
    t.click = click;
    t.drag = FindHandler(hit, EventTriggerType::Drag);
    tracks_.push_back(t);
    size_t index = tracks_.size() - 1;

    // A press anywhere but on the focused text field ends its edit.
    if (InputField* f = focusedField(); f && static_cast<PointerHandler*>(f) != t.press.get())
        Focus(nullptr);
    PointerEventData e = EventFor(t, pos);
    Send(Ref<PointerHandler>(down), EventTriggerType::PointerDown, e);
    return index;
}

void UiSystem::Move(Track& t, Vec2 pos) {
    PointerEventData e = EventFor(t, pos);
    t.last = pos;
    if (!t.dragging && t.drag &&
        DistanceSquared(pos, t.pressPosition) >= dragThreshold * dragThreshold) {
        t.dragging = e.dragging = true;
        t.eligibleForClick = false;
        // The drag takes the pointer over from a different press receiver (a button on a
        // draggable panel): that one is released and will not be clicked.
        if (t.press && t.press != t.drag) {
            Send(t.press, EventTriggerType::PointerUp, e);
            t.press = {};
            t.click = {};
        }
        Send(t.drag, EventTriggerType::BeginDrag, e);
    }
    if (t.dragging) Send(t.drag, EventTriggerType::Drag, e);
}

void UiSystem::Release(Track& t, Vec2 pos) {
    PointerEventData e = EventFor(t, pos);
    t.last = pos;
    t.done = true;
    Send(t.press, EventTriggerType::PointerUp, e);
    if (t.eligibleForClick && t.click &&
        FindHandler(HitObject(pos), EventTriggerType::PointerClick) == t.click.get())
        Send(t.click, EventTriggerType::PointerClick, e);
    if (t.dragging) Send(t.drag, EventTriggerType::EndDrag, e);
}

}  // namespace parkade

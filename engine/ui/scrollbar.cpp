#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/math_util.h"

namespace parkade {

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    ReflectSelectable(t);
    t.field("handleRect", &Scrollbar::handleRect);
    t.field("direction", &Scrollbar::direction);
    t.field("size", &Scrollbar::size);
    t.field("numberOfSteps", &Scrollbar::numberOfSteps);
    t.property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
    t.field("onValueChanged", &Scrollbar::onValueChanged);
    t.method("SetValue", &Scrollbar::SetValue);
}

float Scrollbar::Limit(float v) const {
    v = Clamp01(v);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = v;
    if (isActiveAndEnabled()) UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    float before = value();
    value_ = Limit(v);
    if (value_ == before) return;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float s = Clamp01(size);
    float lo = value() * (1 - s);
    SetAnchorsAlong(*h, direction, lo, lo + s);
}

const RectTransform* Scrollbar::Track() const {
    if (const RectTransform* h = handleRect.get())
        if (const SceneObject* p = h->object().parent())
            if (const RectTransform* r = p->GetComponent<RectTransform>()) return r;
    return GetComponent<RectTransform>();
}

bool Scrollbar::HandlesPointer(EventTriggerType kind) const {
    return kind != EventTriggerType::PointerClick;
}

void Scrollbar::OnPointer(EventTriggerType kind, PointerEventData& event) {
    if (kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp)
        NotePress(kind);
    if (!interactable()) return;
    if (kind != EventTriggerType::PointerDown && kind != EventTriggerType::Drag) return;
    const RectTransform* track = Track();
    float f;
    if (!track || !FractionAlong(*track, direction, event.position, f)) return;
    event.Use();
    float s = Clamp01(size);
    if (kind == EventTriggerType::PointerDown) {
        // Grabbing the handle keeps the grab point under the finger; a press elsewhere on the
        // track brings the handle's centre to the finger.
        const RectTransform* h = handleRect.get();
        float centre = value() * (1 - s) + s / 2;
        grabOffset_ = h && h->ContainsScreenPoint(event.position) ? f - centre : 0;
    }
    float centre = f - grabOffset_;
    SetValue(s >= 1 ? 0 : (centre - s / 2) / (1 - s));
}

void Scrollbar::Enabled() {
    Selectable::Enabled();
    UpdateVisuals();
}

}  // namespace parkade

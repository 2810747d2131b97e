/*
 * Routes pointer events for controls that slide along a track. A press or drag is turned into a
 * fraction of the track and handed to the derived class's PointAt.
 */
#include "engine/ui/slide_control.h"

#include "engine/core/scene_object.h"

namespace parkade {

const RectTransform* SlideControl::TrackOf(
    std::initializer_list<const RectTransform*> pieces) const {
    // The order of the pieces is their priority; null ones and those without a parent rectangle
    // are passed over.
    for (const RectTransform* piece : pieces)
        if (piece)
            if (const SceneObject* p = piece->object().parent())
                if (const RectTransform* r = p->GetComponent<RectTransform>()) return r;
    return GetComponent<RectTransform>();
}

bool SlideControl::HandlesPointer(EventTriggerType kind) const {
    return kind != EventTriggerType::PointerClick;
}

void SlideControl::OnPointer(EventTriggerType kind, PointerEventData& event) {
    // Counted before the interactable test, so a control disabled while held still sees its
    // release.
    if (kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp)
        NotePress(kind);
    if (!interactable()) return;
    if (kind != EventTriggerType::PointerDown && kind != EventTriggerType::Drag) return;
    const RectTransform* track = Track();
    float f;
    // An event that cannot be placed on a track is left unused.
    if (!track || !FractionAlong(*track, direction, event.position, f)) return;
    event.Use();
    PointAt(f, kind == EventTriggerType::PointerDown, event.position);
}

void SlideControl::Enabled() {
    Selectable::Enabled();
    UpdateVisuals();
}

}  // namespace parkade

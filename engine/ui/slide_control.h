#pragma once
// What a slider and a scrollbar share: a control moved by pressing or dragging along its track
// (the parent of its moving pieces, or the control's own rectangle). Each says what a point on
// the track does to its value and how its pieces show the value.
#include <initializer_list>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_axis.h"

namespace parkade {

class SlideControl : public Selectable {
public:
    SlideDirection direction = SlideDirection::LeftToRight;

    bool HandlesPointer(EventTriggerType kind) const override;  // all but clicks
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
    void Enabled() override;

protected:
    // A press (`press`) or a drag at `fraction` along the track, 0 at the direction's start and
    // 1 at its end, not clamped; `screen` is the pointer.
    virtual void PointAt(float fraction, bool press, Vec2 screen) = 0;
    virtual void UpdateVisuals() = 0;
    // The track: the parent of the first of the pieces that has one with a rectangle.
    virtual const RectTransform* Track() const = 0;
    const RectTransform* TrackOf(std::initializer_list<const RectTransform*> pieces) const;
};

}  // namespace parkade

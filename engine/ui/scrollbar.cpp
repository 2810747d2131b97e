/*
 * Converts between a pointer's place on the track, a value and the handle's anchors. PointAt works
 * out a value and passes it to SetValue, which limits it, stops if nothing changed, moves the
 * handle and then notifies. The stored value may be out of range, since value() limits it on every
 * read.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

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
        // Five steps have four gaps: 0.3 * 4 = 1.2 rounds to 1, giving 0.25.
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    // Stored unlimited, so a value loaded before numberOfSteps is not snapped too early.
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
    // The handle travels over what its size leaves free: size 0.2 and value 0.5 cover 0.4 to 0.6.
    float lo = value() * (1 - s);
    SetAnchorsAlong(*h, direction, lo, lo + s);
}

const RectTransform* Scrollbar::Track() const {
    return TrackOf({handleRect.get()});
}

void Scrollbar::PointAt(float fraction, bool press, Vec2 screen) {
    float s = Clamp01(size);
    if (press) {
        // Grabbing the handle keeps the grab point under the finger; a press elsewhere on the
        // track brings the handle's centre to the finger.
        const RectTransform* h = handleRect.get();
        float centre = value() * (1 - s) + s / 2;
        grabOffset_ = h && h->ContainsScreenPoint(screen) ? fraction - centre : 0;
    }
    float centre = fraction - grabOffset_;
    // Inverse of the placement in UpdateVisuals: centre 0.6 with size 0.2 gives 0.5 / 0.8 = 0.625.
    // A handle filling the track has no travel, and the test avoids dividing by zero.
    SetValue(s >= 1 ? 0 : (centre - s / 2) / (1 - s));
}

}  // namespace parkade

/*
 * Keeps a number in a range and shows it through the anchors of a fill and a handle. Pointer
 * fractions go through SetNormalizedValue into SetValue, which limits, redraws and then notifies
 * if the value differs.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_util.h"

namespace parkade {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("direction", &Slider::direction);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    // Kept as written and limited when read: the file may give the value before the range.
    t.property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.method("SetValue", &Slider::SetValue);
}

float Slider::Limit(float v) const {
    // The range may run backwards, with minValue above maxValue, so the ends are sorted before
    // clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    // Works for a backwards range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = v;
    if (isActiveAndEnabled()) UpdateVisuals();
}

void Slider::SetValue(float v) {
    // Read through Limit, so the comparison is between limited values and not with the raw one a
    // file may have set.
    float before = value();
    value_ = Limit(v);
    // Runs even when the value is unchanged, so a range edited directly in the fields is shown
    // too.
    UpdateVisuals();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) SetAnchorsAlong(*f, direction, 0, n);
    // Both anchors meet at the value, so the handle's length along the axis comes from its
    // sizeDelta alone.
    if (RectTransform* h = handleRect.get()) SetAnchorsAlong(*h, direction, n, n);
}

const RectTransform* Slider::Track() const {
    return TrackOf({handleRect.get(), fillRect.get()});
}

void Slider::PointAt(float fraction, bool /*press*/, Vec2 /*screen*/) {
    SetNormalizedValue(fraction);
}

}  // namespace parkade

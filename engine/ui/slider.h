#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider, shown by
// a fill (stretched by its anchors from the start to the value) and an optional handle.
// onValueChanged runs only when the value changes.
#include "engine/core/action_list.h"
#include "engine/ui/slide_control.h"

namespace parkade {

class Slider : public SlideControl {
public:
    static constexpr std::string_view kTypeName = "Slider";
    static void Reflect(TypeBuilder<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    ActionList<float> onValueChanged;

    // Always within minValue..maxValue (rounded when wholeNumbers).
    float value() const { return Limit(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

protected:
    void PointAt(float fraction, bool press, Vec2 screen) override;
    void UpdateVisuals() override;
    const RectTransform* Track() const override;

private:
    float Limit(float v) const;
    float value_ = 0;
};

}  // namespace parkade

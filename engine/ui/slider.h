#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider, shown by
// a fill (stretched by its anchors from the start to the value) and an optional handle.
// onValueChanged runs only when the value changes.
#include "engine/core/action_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_axis.h"

namespace parkade {

class Slider : public Selectable {
public:
    static constexpr std::string_view kTypeName = "Slider";
    static void Reflect(TypeBuilder<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SlideDirection direction = SlideDirection::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    ActionList<float> onValueChanged;

    // Always within minValue..maxValue (rounded when wholeNumbers).
    float value() const { return Limit(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
    void Enabled() override;

private:
    float Limit(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace parkade

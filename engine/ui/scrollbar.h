#pragma once
// A value from 0 to 1 shown by a handle that covers `size` of the track; the handle is dragged,
// and a press on the track outside it jumps the handle there. onValueChanged runs only when the
// value actually changes, whoever sets it. With numberOfSteps >= 2 the value snaps to that many
// evenly spaced steps.
#include "engine/core/action_list.h"
#include "engine/ui/slide_control.h"

namespace parkade {

class Scrollbar : public SlideControl {
public:
    static constexpr std::string_view kTypeName = "Scrollbar";
    static void Reflect(TypeBuilder<Scrollbar>& t);

    Ref<RectTransform> handleRect;
    float size = 0.2f;  // 0..1 of the track
    int numberOfSteps = 0;
    ActionList<float> onValueChanged;

    float value() const { return Limit(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

protected:
    void PointAt(float fraction, bool press, Vec2 screen) override;
    void UpdateVisuals() override;
    const RectTransform* Track() const override;

private:
    float Limit(float v) const;
    float value_ = 0;
    float grabOffset_ = 0;  // pointer minus handle centre along the track, as a fraction
};

}  // namespace parkade

#pragma once
// Blinks the image of its own object while enabled: visible for the first half of every second,
// hidden for the second half (the object itself stays on).
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class IndicatorOnOffSprite : public Component {
public:
    static constexpr std::string_view kTypeName = "IndicatorOnOffSprite";

    // Each call adds its own pair of schedules; one IndicatorOff cancels them all.
    void IndicatorOn();
    // The picture stays as it was at this moment.
    void IndicatorOff();
    void ShowImage();
    void HideImage();

    void Enabled() override;
    void Disabled() override;

    static void Reflect(TypeBuilder<IndicatorOnOffSprite>& t);

private:
    float time = 1;  // blink period, seconds
    void SetImageEnabled(bool on);
};

}  // namespace parkade

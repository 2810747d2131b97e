#pragma once
// The steering sensitivity slider (50 to 200 percent) and the keyboard steering-assist toggle of
// the settings window: each shows the current value when the window opens, and a change is
// stored and reaches the car at once.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace parkade {

class SteeringSettings : public Component {
public:
    static constexpr std::string_view kTypeName = "SteeringSettings";

    Ref<Slider> sensitivitySlider;  // percent
    Ref<Text> sensitivityText;
    Ref<Toggle> assistToggle;

    void Enabled() override;
    // Bound to the slider and the toggle (their new value).
    void SetSensitivity(float percent);
    void SetAssist(bool on);

    static void Reflect(TypeBuilder<SteeringSettings>& t);

private:
    void Show();
};

// Puts the stored steering choices into the controller settings (at start-up).
void ApplyStoredSteering(Runtime& rt);

}  // namespace parkade

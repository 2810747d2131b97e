/*
 * Turns the stored steering preferences into live controller settings and mirrors them in the
 * window's controls. Both setters follow the same path: write the preference, call
 * ApplyStoredSteering to read it back into ControllerSettings, then call Show to redraw from
 * there. The preference is a whole percent while the controller holds a factor, so 150 in the
 * store is 1.5 in the controller.
 */
#include "game/settings/steering_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {
namespace {

// The limits come from the controller's own factors, so a factor of 0.5 becomes 50 percent.
constexpr int kMinPercent = static_cast<int>(ControllerSettings::kMinSteerSensitivity * 100);
constexpr int kMaxPercent = static_cast<int>(ControllerSettings::kMaxSteerSensitivity * 100);

// Takes percent, not a factor, and rounds before clamping: 99.6 gives 100.
int ToPercent(float value) { return std::clamp(static_cast<int>(std::lround(value)), kMinPercent, kMaxPercent); }

}  // namespace

void ApplyStoredSteering(Runtime& rt) {
    ControllerSettings& s = rt.GetService<ControllerSettings>();
    // A hand-edited store may hold anything: the sensitivity stays in range.
    const int percent = std::clamp(static_cast<int>(rt.prefs().GetInt(pref_keys::kSteerSensitivity, 100)),
                                   kMinPercent, kMaxPercent);
    // The float cast comes before the division; in whole numbers 150 / 100 would give 1.
    s.steerSensitivity = static_cast<float>(percent) / 100;
    // Assist is on when nothing is stored, and a stored number other than 0 counts as on.
    s.keyboardSteerAssist = rt.prefs().GetInt(pref_keys::kSteerAssist, 1) != 0;
}

void SteeringSettings::Enabled() { Show(); }

void SteeringSettings::SetSensitivity(float percent) {
    Runtime& rt = runtime();
    rt.prefs().SetInt(pref_keys::kSteerSensitivity, ToPercent(percent));
    ApplyStoredSteering(rt);
    Show();
}

void SteeringSettings::SetAssist(bool on) {
    Runtime& rt = runtime();
    rt.prefs().SetInt(pref_keys::kSteerAssist, on ? 1 : 0);
    ApplyStoredSteering(rt);
    Show();
}

void SteeringSettings::Show() {
    const ControllerSettings& s = runtime().GetService<ControllerSettings>();
    const int percent = ToPercent(s.steerSensitivity * 100);
    // Set without notifying, since a notification would lead back into SetSensitivity.
    if (Slider* slider = sensitivitySlider.get()) slider->SetValueWithoutNotify(static_cast<float>(percent));
    if (Text* t = sensitivityText.get()) t->SetText(std::to_string(percent) + "%");
    if (Toggle* t = assistToggle.get()) t->SetIsOnWithoutNotify(s.keyboardSteerAssist);
}

void SteeringSettings::Reflect(TypeBuilder<SteeringSettings>& t) {
    t.field("sensitivitySlider", &SteeringSettings::sensitivitySlider);
    t.field("sensitivityText", &SteeringSettings::sensitivityText);
    t.field("assistToggle", &SteeringSettings::assistToggle);
    t.method("SetSensitivity", &SteeringSettings::SetSensitivity);
    t.method("SetAssist", &SteeringSettings::SetAssist);
}

}  // namespace parkade

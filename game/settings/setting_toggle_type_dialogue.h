#pragma once
// A settings window of toggles: three control toggles, a sound on and a sound off toggle, and
// an apply button (SetControls) that stores the choices, switches the main camera's listener,
// closes the window and marks the settings as confirmed. The controller settings are not
// touched: the play scene picks the stored scheme up when it next loads. On its first frame the
// window opens by itself while no control scheme is stored.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace parkade {

class SettingToggleTypeDialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "SettingToggleTypeDialogue";

    Ref<SceneObject> SettingDialogueObj;  // the window; its Dialogue is looked up when needed
    Ref<Toggle> Tilt;
    Ref<Toggle> Arrow;
    Ref<Toggle> Steering;
    Ref<Toggle> SoundOn;
    Ref<Toggle> SoundOff;

    void FirstFrame() override;
    void SetToggle();
    // The apply button. Controls are stored in the order tilt, arrow, steering.
    void SetControls();

    // Bound to the toggles: one log line each.
    void SelectSteering();
    void SelectArrow();
    void SelectTilt();
    void SelectJoyStick();
    void SoundON();
    void SoundOFF();

    static void Reflect(TypeBuilder<SettingToggleTypeDialogue>& t);
};

}  // namespace parkade

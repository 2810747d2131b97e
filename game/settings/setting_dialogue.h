#pragma once
// The full settings window: three exclusive control toggles, a sound on/off button and two
// graphics-quality buttons. Sound and quality apply the moment they are pressed; the control
// choice is stored and put in the controller settings when the window closes (HIdeDialogue).
// On its first frame it opens its window by itself while no control scheme is stored and no
// settings window has been confirmed yet.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"
#include "game/settings/sounds.h"
#include "game/ui/dialogue.h"
#include "game/ui/image_switches.h"

namespace parkade {

class SettingDialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "SettingDialogue";

    // The quality levels the two quality buttons pick.
    static constexpr int kQualityOnLevel = 2;
    static constexpr int kQualityOffLevel = 3;

    Ref<Dialogue> dialogue;
    Ref<Toggle> Tilt;
    Ref<Toggle> Buttons;
    Ref<Toggle> Steering;
    Ref<iButton> soundButton;  // may be unset
    Ref<Sounds> sounds;

    void Enabled() override;
    void FirstFrame() override;

    void ShowDialogue();
    void HIdeDialogue();
    // Stores the first control toggle that is on, in the order tilt, buttons, steering.
    void SetControls();
    void SelectTilt();
    void SelectButtons();
    void SelectSteering();
    void SoundOn();
    void SoundOff();
    void SoundOnOff();
    void QualityOn();
    void QualityOff();
    // Shows the stored choices on the toggles and the sound button.
    void SetUI();

    static void Reflect(TypeBuilder<SettingDialogue>& t);

private:
    void ShowSound(bool on);
};

}  // namespace parkade

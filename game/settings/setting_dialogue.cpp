/*
 * Carries the player's choices between the preference store and the window's widgets. SetUI reads
 * the store into the toggles and the sound button, while HIdeDialogue goes through SetControls to
 * one of the Select methods, which write back. Sound and quality skip that path and are stored and
 * applied on the press.
 */
#include "game/settings/setting_dialogue.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"
#include "game/settings/window_of.h"
#include "game/state/pref_keys.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {
namespace {

// An unset toggle counts as off.
bool IsOn(const Ref<Toggle>& t) { return t && t->isOn(); }
void SwitchOn(const Ref<Toggle>& t) {
    if (Toggle* toggle = t.get()) toggle->SetIsOn(true);
}

}  // namespace

void SettingDialogue::Enabled() { SetUI(); }

void SettingDialogue::FirstFrame() {
    PrefStore& prefs = runtime().prefs();
    // The flag is checked as well because SetControls sets it even when no toggle is on; a window
    // closed that way does not open itself again.
    if (prefs.GetString(pref_keys::kControls, "").empty() &&
        prefs.GetInt(pref_keys::kShowSettingDialogue, 0) == 0)
        ShowDialogue();
    SetUI();
}

void SettingDialogue::SetUI() {
    PrefStore& prefs = runtime().prefs();
    // The default differs from the empty one in FirstFrame: with nothing stored, the Steering
    // toggle is switched on, and closing the window then stores "Steering". A word that matches
    // none of the three leaves the toggles alone.
    const std::string controls = prefs.GetString(pref_keys::kControls, "Steering");
    if (controls == "Steering")
        SwitchOn(Steering);
    else if (controls == "Tilt")
        SwitchOn(Tilt);
    else if (controls == "Buttons")
        SwitchOn(Buttons);
    ShowSound(prefs.GetInt(pref_keys::kSound, 0) == 1);
}

void SettingDialogue::ShowDialogue() {
    if (Dialogue* d = dialogue.get()) d->ShowDialogue();
}

// Closing commits the control choice, even when no dialogue is set to hide.
void SettingDialogue::HIdeDialogue() {
    SetControls();
    if (Dialogue* d = dialogue.get()) HideWindow(*d);
}

void SettingDialogue::SetControls() {
    if (IsOn(Tilt))
        SelectTilt();
    else if (IsOn(Buttons))
        SelectButtons();
    else if (IsOn(Steering))
        SelectSteering();
    runtime().prefs().SetInt(pref_keys::kShowSettingDialogue, 1);
}

// Each Select method writes the stored word and the live controller mode together; changing one
// without the other would make the running game differ from what is stored.
void SettingDialogue::SelectTilt() {
    runtime().prefs().SetString(pref_keys::kControls, "Tilt");
    runtime().GetService<ControllerSettings>().mobileController = MobileControlMode::Gyro;
}

void SettingDialogue::SelectButtons() {
    runtime().prefs().SetString(pref_keys::kControls, "Buttons");
    runtime().GetService<ControllerSettings>().mobileController = MobileControlMode::TouchScreen;
}

void SettingDialogue::SelectSteering() {
    runtime().prefs().SetString(pref_keys::kControls, "Steering");
    runtime().GetService<ControllerSettings>().mobileController = MobileControlMode::SteeringWheel;
}

void SettingDialogue::SoundOn() {
    // Stored before SetAudioListener is called, because that method takes no argument and reads
    // the preference again.
    runtime().prefs().SetInt(pref_keys::kSound, 1);
    ShowSound(true);
    if (Sounds* s = sounds.get()) s->SetAudioListener();
}

void SettingDialogue::SoundOff() {
    runtime().prefs().SetInt(pref_keys::kSound, 0);
    ShowSound(false);
    if (Sounds* s = sounds.get()) s->SetAudioListener();
}

void SettingDialogue::SoundOnOff() {
    // Anything but 1 counts as off, so with no stored value the first press turns the sound on.
    if (runtime().prefs().GetInt(pref_keys::kSound, 0) == 1)
        SoundOff();
    else
        SoundOn();
}

void SettingDialogue::QualityOn() {
    // The stored number is a flag, not the level: on stores 1 and applies level 2, off stores 0
    // and applies level 3.
    runtime().prefs().SetInt(pref_keys::kQuality, 1);
    SetQualityLevel(runtime(), kQualityOnLevel);
}

void SettingDialogue::QualityOff() {
    runtime().prefs().SetInt(pref_keys::kQuality, 0);
    SetQualityLevel(runtime(), kQualityOffLevel);
}

void SettingDialogue::ShowSound(bool on) {
    iButton* button = soundButton.get();
    if (!button) return;
    if (on)
        button->SetOnState();
    else
        button->SetOffState();
}

void SettingDialogue::Reflect(TypeBuilder<SettingDialogue>& t) {
    t.field("dialogue", &SettingDialogue::dialogue);
    t.field("Tilt", &SettingDialogue::Tilt);
    t.field("Buttons", &SettingDialogue::Buttons);
    t.field("Steering", &SettingDialogue::Steering);
    t.field("soundButton", &SettingDialogue::soundButton);
    t.field("sounds", &SettingDialogue::sounds);
    t.method("ShowDialogue", &SettingDialogue::ShowDialogue);
    // Registered with this exact spelling, so a lookup by name needs the capital I.
    t.method("HIdeDialogue", &SettingDialogue::HIdeDialogue);
    t.method("SetControls", &SettingDialogue::SetControls);
    t.method("SelectTilt", &SettingDialogue::SelectTilt);
    t.method("SelectButtons", &SettingDialogue::SelectButtons);
    t.method("SelectSteering", &SettingDialogue::SelectSteering);
    t.method("SoundOn", &SettingDialogue::SoundOn);
    t.method("SoundOff", &SettingDialogue::SoundOff);
    t.method("SoundOnOff", &SettingDialogue::SoundOnOff);
    t.method("QualityOn", &SettingDialogue::QualityOn);
    t.method("QualityOff", &SettingDialogue::QualityOff);
    t.method("SetUI", &SettingDialogue::SetUI);
}

}  // namespace parkade

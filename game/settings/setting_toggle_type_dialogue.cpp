/*
 * Shows the stored control scheme and sound choice on toggles, and writes them back only when
 * SetControls runs. FirstFrame opens the window if no scheme is stored, then fills the toggles
 * through SetToggle. Pressing a toggle merely logs a line, so until SetControls the choice lives
 * in the toggles alone.
 */
#include "game/settings/setting_toggle_type_dialogue.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/sound/audio_source.h"
#include "game/settings/window_of.h"
#include "game/state/pref_keys.h"

namespace parkade {
namespace {

bool IsOn(const Ref<Toggle>& t) { return t && t->isOn(); }
void SwitchOn(const Ref<Toggle>& t) {
    if (Toggle* toggle = t.get()) toggle->SetIsOn(true);
}

// Gives null when there is no graphics system, no main camera or no listener on the camera's
// object, so callers must test the result.
AudioListener* MainCameraListener(Runtime& rt) {
    const SceneGraphics* graphics = rt.System<SceneGraphics>();
    const Camera* camera = graphics ? graphics->MainCamera() : nullptr;
    return camera ? camera->object().GetComponent<AudioListener>() : nullptr;
}

}  // namespace

void SettingToggleTypeDialogue::FirstFrame() {
    if (runtime().prefs().GetString(pref_keys::kControls, "").empty())
        if (Dialogue* d = WindowOf(SettingDialogueObj)) d->ShowDialogue();
    SetToggle();
}

// With no scheme stored, no control toggle is switched on. A stored sound value of 2 switches
// SoundOn on, and SetControls then writes it back as 1.
void SettingToggleTypeDialogue::SetToggle() {
    PrefStore& prefs = runtime().prefs();
    const std::string controls = prefs.GetString(pref_keys::kControls, "");
    if (controls == "Steering")
        SwitchOn(Steering);
    else if (controls == "Tilt")
        SwitchOn(Tilt);
    else if (controls == "Arrow")
        SwitchOn(Arrow);
    // This window counts any non-zero value as on.
    SwitchOn(prefs.GetInt(pref_keys::kSound, 0) != 0 ? SoundOn : SoundOff);
}

void SettingToggleTypeDialogue::SetControls() {
    PrefStore& prefs = runtime().prefs();
    // The first toggle found on wins; if none is on, the stored scheme stays as it was.
    if (IsOn(Tilt))
        prefs.SetString(pref_keys::kControls, "Tilt");
    else if (IsOn(Arrow))
        prefs.SetString(pref_keys::kControls, "Arrow");
    else if (IsOn(Steering))
        prefs.SetString(pref_keys::kControls, "Steering");

    // With neither sound toggle on, both the preference and the listener keep their state. The
    // preference is written even when no listener is found.
    if (IsOn(SoundOn)) {
        prefs.SetInt(pref_keys::kSound, 1);
        if (AudioListener* l = MainCameraListener(runtime())) l->SetEnabled(true);
    } else if (IsOn(SoundOff)) {
        if (AudioListener* l = MainCameraListener(runtime())) l->SetEnabled(false);
        prefs.SetInt(pref_keys::kSound, 0);
    }

    if (Dialogue* d = WindowOf(SettingDialogueObj)) HideWindow(*d);
    // Set whatever the toggles say. FirstFrame here does not read this flag, but
    // SettingDialogue::FirstFrame does, and stays closed once it is set.
    prefs.SetInt(pref_keys::kShowSettingDialogue, 1);
}

// The six handlers from here on only log; none of them changes a preference or the listener.
void SettingToggleTypeDialogue::SelectSteering() { runtime().log().Write("Steering Selected"); }
void SettingToggleTypeDialogue::SelectArrow() { runtime().log().Write("Arrow Selected"); }
void SettingToggleTypeDialogue::SelectTilt() { runtime().log().Write("Tilt Selected"); }
void SettingToggleTypeDialogue::SelectJoyStick() { runtime().log().Write("Steering Selected"); }
void SettingToggleTypeDialogue::SoundON() { runtime().log().Write("Sound is ON"); }
void SettingToggleTypeDialogue::SoundOFF() { runtime().log().Write("Sound is OFF"); }

void SettingToggleTypeDialogue::Reflect(TypeBuilder<SettingToggleTypeDialogue>& t) {
    t.field("SettingDialogueObj", &SettingToggleTypeDialogue::SettingDialogueObj);
    t.field("Tilt", &SettingToggleTypeDialogue::Tilt);
    t.field("Arrow", &SettingToggleTypeDialogue::Arrow);
    t.field("Steering", &SettingToggleTypeDialogue::Steering);
    // SoundOn and SoundOff are the toggles, while SoundON and SoundOFF below are the methods; only
    // the case tells them apart.
    t.field("SoundOn", &SettingToggleTypeDialogue::SoundOn);
    t.field("SoundOff", &SettingToggleTypeDialogue::SoundOff);
    t.method("SetControls", &SettingToggleTypeDialogue::SetControls);
    t.method("SetToggle", &SettingToggleTypeDialogue::SetToggle);
    t.method("SelectSteering", &SettingToggleTypeDialogue::SelectSteering);
    t.method("SelectArrow", &SettingToggleTypeDialogue::SelectArrow);
    t.method("SelectTilt", &SettingToggleTypeDialogue::SelectTilt);
    t.method("SelectJoyStick", &SettingToggleTypeDialogue::SelectJoyStick);
    t.method("SoundON", &SettingToggleTypeDialogue::SoundON);
    t.method("SoundOFF", &SettingToggleTypeDialogue::SoundOFF);
}

}  // namespace parkade

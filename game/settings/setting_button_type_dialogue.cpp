/*
 * Stores a control scheme as soon as its button is pressed, and opens the window on the first
 * frame if none is stored. The three button methods share Select, which writes the preference and
 * a log line but neither closes the window nor changes the controller settings.
 */
#include "game/settings/setting_button_type_dialogue.h"


#include "engine/core/runtime.h"
#include "game/settings/window_of.h"
#include "game/state/pref_keys.h"

namespace parkade {

void SettingButtonTypeDialogue::FirstFrame() {
    if (runtime().prefs().GetString(pref_keys::kControls, "").empty())
        if (Dialogue* d = WindowOf(SettingDialogueObj)) d->ShowDialogue();
}

void SettingButtonTypeDialogue::SelectSteering() { Select("Steering", "Steering Selected"); }
void SettingButtonTypeDialogue::SelectArrow() { Select("Arrow", "Arrow Selected"); }
void SettingButtonTypeDialogue::SelectTilt() { Select("Tilt", "Tilt Selected"); }

void SettingButtonTypeDialogue::Select(std::string_view controls, std::string_view line) {
    // SettingToggleTypeDialogue::SetToggle compares this word exactly, so the spelling must stay
    // the same in both.
    runtime().prefs().SetString(pref_keys::kControls, controls);
    runtime().log().Write(line);
}

void SettingButtonTypeDialogue::Reflect(TypeBuilder<SettingButtonTypeDialogue>& t) {
    t.field("SettingDialogueObj", &SettingButtonTypeDialogue::SettingDialogueObj);
    t.method("SelectSteering", &SettingButtonTypeDialogue::SelectSteering);
    t.method("SelectArrow", &SettingButtonTypeDialogue::SelectArrow);
    t.method("SelectTilt", &SettingButtonTypeDialogue::SelectTilt);
}

}  // namespace parkade

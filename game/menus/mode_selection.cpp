/*
 * Marks the stored environment mode's button when the menu starts and stores a new mode when Mode
 * is called. The two meet only in the preference under kMode; Mode moves no marker itself.
 */
#include "game/menus/mode_selection.h"

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"
#include "game/ui/image_switches.h"

namespace parkade {

void ModeSelection::FirstFrame() {
    PrefStore& prefs = runtime().prefs();
    // The default is written back, so whoever reads the preference later finds a mode even if no
    // button is pressed.
    if (prefs.GetString(pref_keys::kMode).empty()) prefs.SetString(pref_keys::kMode, "Nature");
    const std::string mode = prefs.GetString(pref_keys::kMode);
    SceneObject* button = nullptr;
    if (mode == "Snow")
        button = SnowButton.get();
    else if (mode == "Night")
        button = NightButton.get();
    else if (mode == "Nature")
        button = NatureButton.get();
    // A stored name that matches none of the three marks no button and stays stored.
    if (!button) return;
    if (auto* marker = button->GetComponent<ChangeImageOnClick>()) marker->ChangeImage();
}

void ModeSelection::Mode(std::string mode) {
    runtime().prefs().SetString(pref_keys::kMode, mode);
}

void ModeSelection::Reflect(TypeBuilder<ModeSelection>& t) {
    t.field("SnowButton", &ModeSelection::SnowButton);
    t.field("NightButton", &ModeSelection::NightButton);
    t.field("NatureButton", &ModeSelection::NatureButton);
    t.method("Mode", &ModeSelection::Mode);
}

}  // namespace parkade

/*
 * Mirrors two stored switches in toggles: Enabled reads both preferences, and each setter writes
 * its own one back.
 */
#include "game/settings/driving_help_toggles.h"

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"

namespace parkade {

void DrivingHelpToggles::Enabled() {
    const PrefStore& prefs = runtime().prefs();
    // Without notification the bound setters are not called, so merely opening the window does not
    // store the default as if the player had chosen it.
    if (Toggle* t = parkAssistToggle.get())
        t->SetIsOnWithoutNotify(prefs.GetInt(pref_keys::kParkAssist, 1) != 0);
    if (Toggle* t = ghostCarToggle.get())
        t->SetIsOnWithoutNotify(prefs.GetInt(pref_keys::kGhostCar, 1) != 0);
}

void DrivingHelpToggles::SetParkAssist(bool on) {
    // Only the preference changes here; a level that has already read it is not told.
    runtime().prefs().SetInt(pref_keys::kParkAssist, on ? 1 : 0);
}

void DrivingHelpToggles::SetGhostCar(bool on) {
    runtime().prefs().SetInt(pref_keys::kGhostCar, on ? 1 : 0);
}

void DrivingHelpToggles::Reflect(TypeBuilder<DrivingHelpToggles>& t) {
    t.field("parkAssistToggle", &DrivingHelpToggles::parkAssistToggle);
    t.field("ghostCarToggle", &DrivingHelpToggles::ghostCarToggle);
    t.method("SetParkAssist", &DrivingHelpToggles::SetParkAssist);
    t.method("SetGhostCar", &DrivingHelpToggles::SetGhostCar);
}

}  // namespace parkade

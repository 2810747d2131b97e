/*
 * Links two toggles to the display settings: Enabled copies the display's state into them, and the
 * setters hand a change back as a request. The toggles show what the display reports, not the
 * stored preference.
 */
#include "game/settings/display_toggles.h"

#include "engine/core/runtime.h"
#include "engine/graphics/display_settings.h"
#include "game/state/pref_keys.h"

namespace parkade {

bool VsyncChosen(const PrefStore& prefs) { return prefs.GetInt(pref_keys::kVsync, 1) != 0; }

void DisplayToggles::Enabled() {
    const DisplaySettings& display = runtime().GetService<DisplaySettings>();
    // Set without notifying, because a notification would reach the bound setter and send the
    // shown value back as a request.
    if (Toggle* t = fullscreenToggle.get()) t->SetIsOnWithoutNotify(display.fullscreen);
    if (Toggle* t = vsyncToggle.get()) t->SetIsOnWithoutNotify(display.vsync);
}

void DisplayToggles::SetFullscreen(bool on) {
    runtime().GetService<DisplaySettings>().RequestFullscreen(on);
}

void DisplayToggles::SetVsync(bool on) {
    // Stored as well as requested, so that VsyncChosen can return the choice later.
    runtime().prefs().SetInt(pref_keys::kVsync, on ? 1 : 0);
    runtime().GetService<DisplaySettings>().RequestVsync(on);
}

void DisplayToggles::Reflect(TypeBuilder<DisplayToggles>& t) {
    t.field("fullscreenToggle", &DisplayToggles::fullscreenToggle);
    t.field("vsyncToggle", &DisplayToggles::vsyncToggle);
    t.method("SetFullscreen", &DisplayToggles::SetFullscreen);
    t.method("SetVsync", &DisplayToggles::SetVsync);
}

}  // namespace parkade

#pragma once
// The fullscreen and vsync toggles of the settings window. They show the display's current state
// whenever the window opens and pass the player's change to the window loop. Vsync is stored
// under its own key; fullscreen is remembered with the window's size and place.
#include <string_view>

#include "engine/core/pref_store.h"
#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace parkade {

class DisplayToggles : public Component {
public:
    static constexpr std::string_view kTypeName = "DisplayToggles";

    Ref<Toggle> fullscreenToggle;
    Ref<Toggle> vsyncToggle;

    void Enabled() override;
    // Bound to the toggles (their new value).
    void SetFullscreen(bool on);
    void SetVsync(bool on);

    static void Reflect(TypeBuilder<DisplayToggles>& t);
};

// The stored vsync choice; on while none is stored.
bool VsyncChosen(const PrefStore& prefs);

}  // namespace parkade

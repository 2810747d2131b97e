/*
 * Adds the settings components to the global type registry and, in a separate step, brings the
 * stored bindings and steering into the running game.
 */
#include "game/settings/register_settings.h"

#include "engine/core/type_info.h"
#include "game/settings/button_clicks.h"
#include "game/settings/display_toggles.h"
#include "game/settings/driving_help_toggles.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/key_bindings_store.h"
#include "game/settings/key_bindings_window.h"
#include "game/settings/setting_button_type_dialogue.h"
#include "game/settings/setting_dialogue.h"
#include "game/settings/setting_toggle_type_dialogue.h"
#include "game/settings/sound_volume.h"
#include "game/settings/sounds.h"
#include "game/settings/steering_settings.h"

namespace parkade {

void RegisterSettingsComponents() {
    // A new settings component needs its own line here. Add is given only the type, so name and
    // members must come from the type itself, as with kTypeName and Reflect in KeyBindingsWindow.
    auto& r = TypeRegistry::Global();
    r.Add<Sounds>();
    r.Add<SettingDialogue>();
    r.Add<SettingToggleTypeDialogue>();
    r.Add<SettingButtonTypeDialogue>();
    r.Add<SoundVolume>();
    r.Add<GraphicsSettings>();
    r.Add<ButtonClicks>();
    r.Add<DisplayToggles>();
    r.Add<DrivingHelpToggles>();
    r.Add<SteeringSettings>();
    r.Add<KeyBindingsWindow>();
}

void ApplyStoredControlSettings(Runtime& rt) {
    LoadBindings(rt);
    ApplyStoredSteering(rt);
}

}  // namespace parkade

#include "game/settings/register_settings.h"

#include "engine/core/type_info.h"
#include "game/settings/button_clicks.h"
#include "game/settings/display_toggles.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/setting_button_type_dialogue.h"
#include "game/settings/setting_dialogue.h"
#include "game/settings/setting_toggle_type_dialogue.h"
#include "game/settings/sound_volume.h"
#include "game/settings/sounds.h"

namespace parkade {

void RegisterSettingsComponents() {
    auto& r = TypeRegistry::Global();
    r.Add<Sounds>();
    r.Add<SettingDialogue>();
    r.Add<SettingToggleTypeDialogue>();
    r.Add<SettingButtonTypeDialogue>();
    r.Add<SoundVolume>();
    r.Add<GraphicsSettings>();
    r.Add<ButtonClicks>();
    r.Add<DisplayToggles>();
}

}  // namespace parkade

#include "game/settings/register_settings.h"

#include "engine/core/type_info.h"
#include "game/settings/setting_button_type_dialogue.h"
#include "game/settings/setting_dialogue.h"
#include "game/settings/setting_toggle_type_dialogue.h"
#include "game/settings/sounds.h"

namespace parkade {

void RegisterSettingsComponents() {
    auto& r = TypeRegistry::Global();
    r.Add<Sounds>();
    r.Add<SettingDialogue>();
    r.Add<SettingToggleTypeDialogue>();
    r.Add<SettingButtonTypeDialogue>();
}

}  // namespace parkade

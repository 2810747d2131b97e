#pragma once
// The graphics level picker: steps through the renderer's quality table, shows the level's
// name, and remembers the player's pick, which then replaces the level the game would choose
// for the machine at start-up. Levels 2 and 3 go through the settings window's own quality
// operations, so the quality switch is stored as that window stores it.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/pref_store.h"
#include "engine/ui/text.h"
#include "game/settings/setting_dialogue.h"

namespace parkade {

class GraphicsSettings : public Component {
public:
    static constexpr std::string_view kTypeName = "GraphicsSettings";

    Ref<SettingDialogue> settings;  // may be unset: levels 2 and 3 are then set directly
    Ref<Text> levelText;

    void Enabled() override;
    void Lower();
    void Higher();

    static void Reflect(TypeBuilder<GraphicsSettings>& t);

private:
    void Pick(int level);
    void Show();
};

// The level the player picked, or `fallback` while none is stored.
int ChosenGraphicsLevel(const PrefStore& prefs, int fallback);

}  // namespace parkade

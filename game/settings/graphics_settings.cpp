/*
 * Moves the renderer one quality level down or up, stores the result and shows its name. Lower and
 * Higher start from the level in use, Pick applies the new one, and Show reads the level back from
 * the runtime, so the label follows what is really set.
 */
#include "game/settings/graphics_settings.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/render_backend/quality.h"
#include "game/state/pref_keys.h"

namespace parkade {

int ChosenGraphicsLevel(const PrefStore& prefs, int fallback) {
    // -1 is never stored: it stands for "no pick yet".
    const int level = prefs.GetInt(pref_keys::kGraphicsLevel, -1);
    // A stored level beyond the table is clamped into it; the fallback is returned as given.
    return level < 0 ? fallback : ClampQuality(level);
}

void GraphicsSettings::Enabled() { Show(); }

void GraphicsSettings::Lower() { Pick(QualityLevelOf(runtime()) - 1); }
void GraphicsSettings::Higher() { Pick(QualityLevelOf(runtime()) + 1); }

void GraphicsSettings::Pick(int level) {
    // Clamped first, so a step past either end keeps the end level, and the same number is applied
    // and stored.
    level = ClampQuality(level);
    SettingDialogue* window = settings.get();
    if (window && level == SettingDialogue::kQualityOnLevel)
        window->QualityOn();
    else if (window && level == SettingDialogue::kQualityOffLevel)
        window->QualityOff();
    else
        SetQualityLevel(runtime(), level);
    // A step that changes nothing is stored too, and from then on ChosenGraphicsLevel no longer
    // uses its fallback.
    runtime().prefs().SetInt(pref_keys::kGraphicsLevel, level);
    Show();
}

void GraphicsSettings::Show() {
    if (Text* t = levelText.get()) t->SetText(QualityAt(QualityLevelOf(runtime())).name);
}

void GraphicsSettings::Reflect(TypeBuilder<GraphicsSettings>& t) {
    t.field("settings", &GraphicsSettings::settings);
    t.field("levelText", &GraphicsSettings::levelText);
    t.method("Lower", &GraphicsSettings::Lower);
    t.method("Higher", &GraphicsSettings::Higher);
}

}  // namespace parkade

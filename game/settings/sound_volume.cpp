/*
 * Keeps the volume preferences, the sound system and the sliders in step. A slider change goes
 * through Store, which writes a whole number, and then Apply, which reads both volumes back and
 * pushes them out.
 */
#include "game/settings/sound_volume.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/sound/sound_system.h"
#include "game/state/pref_keys.h"

namespace parkade {
namespace {

void Show(const Ref<Slider>& slider, const Ref<Text>& text, int volume) {
    // Set without notifying, since the sliders' handlers lead to Store and Apply, and so back
    // here.
    if (Slider* s = slider.get()) s->SetValueWithoutNotify(static_cast<float>(volume));
    if (Text* t = text.get()) t->SetText(std::to_string(volume));
}

}  // namespace

void SoundVolume::FirstFrame() { Apply(); }

void SoundVolume::SetMusicVolume(float value) { Store(pref_keys::kMusicVolume, value); }
void SoundVolume::SetEffectsVolume(float value) { Store(pref_keys::kEffectsVolume, value); }

// A missing key reads as full volume; a stored 250 gives 100 and -5 gives 0.
int SoundVolume::Stored(std::string_view key) const {
    // A hand-edited store may hold anything: the volume stays in range.
    return std::clamp(static_cast<int>(runtime().prefs().GetInt(key, kFullVolume)), 0, kFullVolume);
}

void SoundVolume::Store(std::string_view key, float value) {
    // Rounds instead of truncating, so 49.6 is stored as 50.
    runtime().prefs().SetInt(key, std::clamp(static_cast<int>(std::lround(value)), 0, kFullVolume));
    Apply();
}

void SoundVolume::Apply() {
    const int music = Stored(pref_keys::kMusicVolume);
    const int effects = Stored(pref_keys::kEffectsVolume);
    if (SoundSystem* sound = runtime().System<SoundSystem>())
        sound->SetVolumes(static_cast<float>(music) / kFullVolume,
                          static_cast<float>(effects) / kFullVolume);
    Show(musicSlider, musicText, music);
    Show(effectsSlider, effectsText, effects);
}

void SoundVolume::Reflect(TypeBuilder<SoundVolume>& t) {
    t.field("musicSlider", &SoundVolume::musicSlider);
    t.field("musicText", &SoundVolume::musicText);
    t.field("effectsSlider", &SoundVolume::effectsSlider);
    t.field("effectsText", &SoundVolume::effectsText);
    t.method("SetMusicVolume", &SoundVolume::SetMusicVolume);
    t.method("SetEffectsVolume", &SoundVolume::SetEffectsVolume);
}

}  // namespace parkade

#include "game/settings/sound_volume.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/sound/sound_system.h"
#include "game/state/pref_keys.h"

namespace parkade {

void SoundVolume::FirstFrame() {
    const int volume = std::clamp(
        static_cast<int>(runtime().prefs().GetInt(pref_keys::kSoundVolume, kFullVolume)), 0,
        kFullVolume);
    if (Slider* s = slider.get()) s->SetValueWithoutNotify(static_cast<float>(volume));
    Apply(volume);
}

void SoundVolume::SetVolume(float value) {
    const int volume = std::clamp(static_cast<int>(std::lround(value)), 0, kFullVolume);
    runtime().prefs().SetInt(pref_keys::kSoundVolume, volume);
    Apply(volume);
}

void SoundVolume::Apply(int volume) {
    if (SoundSystem* sound = runtime().System<SoundSystem>())
        sound->backend().SetMasterGain(static_cast<float>(volume) / kFullVolume);
    if (Text* t = valueText.get()) t->SetText(std::to_string(volume));
}

void SoundVolume::Reflect(TypeBuilder<SoundVolume>& t) {
    t.field("slider", &SoundVolume::slider);
    t.field("valueText", &SoundVolume::valueText);
    t.method("SetVolume", &SoundVolume::SetVolume);
}

}  // namespace parkade

/*
 * Applies the stored sound switch to the scene's listener and sound holder, on the first frame and
 * on request.
 */
#include "game/settings/sounds.h"

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"

namespace parkade {

bool SoundIsOn(Runtime& rt) { return rt.prefs().GetInt(pref_keys::kSound, 0) == 1; }

void Sounds::FirstFrame() { SetAudioListener(); }

// Takes the state from the store, so a caller must write the preference first. Either reference
// may be unset; the other is still switched.
void Sounds::SetAudioListener() {
    const bool on = SoundIsOn(runtime());
    if (AudioListener* listener = audioListener.get()) listener->SetEnabled(on);
    if (SceneObject* holder = soundsObj.get()) holder->SetActive(on);
}

void Sounds::Reflect(TypeBuilder<Sounds>& t) {
    t.field("audioListener", &Sounds::audioListener);
    t.field("soundsObj", &Sounds::soundsObj);
    t.method("SetAudioListener", &Sounds::SetAudioListener);
    t.method("SetBackgroundSound", &Sounds::SetBackgroundSound);
    t.method("SetSoundEffects", &Sounds::SetSoundEffects);
}

}  // namespace parkade

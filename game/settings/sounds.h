#pragma once
// The scene's sound switch: on its first frame, and whenever a settings window asks, it makes
// the scene heard or silent as the stored "Sound" says (1 on; anything else, a missing key
// included, off). Silence is the listener switched off, with the scene's music and effects
// holder switched off as well.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"

namespace parkade {

class Sounds : public Component {
public:
    static constexpr std::string_view kTypeName = "Sounds";

    Ref<AudioListener> audioListener;
    Ref<SceneObject> soundsObj;

    void FirstFrame() override;
    void SetAudioListener();
    // Bound in windows that have no separate music or effects switch: they do nothing.
    void SetBackgroundSound() {}
    void SetSoundEffects() {}

    static void Reflect(TypeBuilder<Sounds>& t);
};

// True when the stored "Sound" reads 1.
bool SoundIsOn(Runtime& rt);

}  // namespace parkade

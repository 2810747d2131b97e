#pragma once
// The player's music and effects volumes, 0 to 100 each, stored under their own keys and applied
// at once: on the scene's first frame and whenever a slider moves. The sound switch still
// decides whether anything is heard at all.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace parkade {

class SoundVolume : public Component {
public:
    static constexpr std::string_view kTypeName = "SoundVolume";
    static constexpr int kFullVolume = 100;

    Ref<Slider> musicSlider, effectsSlider;  // 0..100
    Ref<Text> musicText, effectsText;

    void FirstFrame() override;
    // Bound to the sliders (their value, 0..100).
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);

    static void Reflect(TypeBuilder<SoundVolume>& t);

private:
    int Stored(std::string_view key) const;
    void Store(std::string_view key, float value);
    void Apply();
};

}  // namespace parkade

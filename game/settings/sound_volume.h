#pragma once
// The player's volume, 0 to 100, stored under its own key and applied to all the game's sound
// at once: on the scene's first frame and whenever the slider moves. The sound switch still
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

    Ref<Slider> slider;  // 0..100
    Ref<Text> valueText;

    void FirstFrame() override;
    // Bound to the slider (its value, 0..100).
    void SetVolume(float value);

    static void Reflect(TypeBuilder<SoundVolume>& t);

private:
    void Apply(int volume);
};

}  // namespace parkade

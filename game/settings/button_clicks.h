#pragma once
// A click on every button under this object: when the scene loads it adds one listener to each
// button (switched off ones too) that plays `clickSound`, so the click follows the scene's sound
// switch and volume like every other sound.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"

namespace parkade {

class ButtonClicks : public Component {
public:
    static constexpr std::string_view kTypeName = "ButtonClicks";

    Ref<AudioSource> clickSound;

    void Created() override;
    static void Reflect(TypeBuilder<ButtonClicks>& t);
};

}  // namespace parkade

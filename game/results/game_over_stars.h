#pragma once
// Rates a score with up to three stars that grow in one after another, each with a sound.
#include <cstdint>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"

namespace parkade {

class GameOverStars : public Component {
public:
    static constexpr std::string_view kTypeName = "GameOverStars";

    Ref<SceneObject> Star1;
    Ref<SceneObject> Star2;
    Ref<SceneObject> Star3;
    Ref<AudioSource> StarSound;

    // 2: one star; 4 to 6: two; 8 or more: three; any other score: none.
    void ShowStars(int32_t mValue);
    void PlaySound();

    static void Reflect(TypeBuilder<GameOverStars>& t);

private:
    float animationSpeed = 0.3f;  // one star's growth, and the step between stars
};

}  // namespace parkade

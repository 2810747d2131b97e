#pragma once
// A results panel for the stored result of the last level: earnings, points and time, a banner
// for the outcome, a star rating of the points, and the unlock of the next level on a clear.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"
#include "engine/ui/text.h"

namespace parkade {

class GameOver : public Component {
public:
    static constexpr std::string_view kTypeName = "GameOver";

    Ref<SceneObject> LevelClear;  // banners, scaled up to full size when shown
    Ref<SceneObject> levelFailed;
    Ref<SceneObject> TimeUp;
    Ref<SceneObject> NextButton;  // hidden on a failed or timed-out result
    Ref<AudioSource> LevelCompleteSound;
    Ref<AudioSource> LevelFailedSound;
    Ref<SceneObject> Stars;  // carries the GameOverStars
    Ref<Text> EarningText;
    Ref<Text> PointsText;
    Ref<Text> TimeText;

    void FirstFrame() override;

    void RestartLevel();
    void MainMenu();
    void NextLevel();  // the stored level + 1, with no upper bound

    static void Reflect(TypeBuilder<GameOver>& t);

private:
    void ShowBanner(const Ref<SceneObject>& banner);

    float animationSpeed = 0.1f;  // duration and delay of a banner's growth
};

}  // namespace parkade

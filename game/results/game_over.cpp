/*
 * Shows the stored outcome of the last level and offers the ways on from it. FirstFrame takes its
 * input from the preference store: it fills the labels, then matches the status string to choose a
 * sound and a banner. Only a clear rates the points and can raise the unlock count; an
 * unrecognised status leaves just the labels. RestartLevel and NextLevel load the same scene, so
 * the level stored in the preferences is what differs between them.
 */
#include "game/results/game_over.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/tween/tween_service.h"
#include "game/results/game_over_stars.h"
#include "game/state/label_text.h"
#include "game/state/pref_keys.h"
#include "game/state/sound_play.h"

namespace parkade {

void GameOver::FirstFrame() {
    PrefStore& prefs = runtime().prefs();
    SetNumberText(EarningText, prefs.GetInt(pref_keys::kLevelEarning));
    SetNumberText(PointsText, prefs.GetInt(pref_keys::kLevelPoints));
    const int32_t seconds = prefs.GetInt(pref_keys::kLevelTime);
    // Minutes and seconds are not padded: 135 seconds reads "2 : 15".
    if (TimeText)
        TimeText->SetText(std::to_string(seconds / 60) + " : " + std::to_string(seconds % 60));

    const std::string status = prefs.GetString(pref_keys::kLevelStatus);
    if (status == "GameOver" || status == "TimeUp") {
        PlaySound(LevelFailedSound);
        ShowBanner(status == "GameOver" ? levelFailed : TimeUp);
        if (NextButton) NextButton->SetActive(false);
    } else if (status == "LevelClear") {
        PlaySound(LevelCompleteSound);
        if (GameOverStars* stars = Stars ? Stars->GetComponent<GameOverStars>() : nullptr)
            stars->ShowStars(prefs.GetInt(pref_keys::kLevelPoints));
        const int32_t level = prefs.GetInt(pref_keys::kLevel);
        const int32_t unlocked = prefs.GetInt(pref_keys::kUnlockedLevels);
        // Replaying a level below the unlock count changes nothing: with 3 stored, clearing level
        // 3 stores 4, while clearing level 2 leaves 3. Levels above 9 never raise it.
        if (level <= 9 && level >= unlocked) prefs.SetInt(pref_keys::kUnlockedLevels, unlocked + 1);
        ShowBanner(LevelClear);
    }
}

void GameOver::ShowBanner(const Ref<SceneObject>& banner) {
    if (!banner) return;
    banner->SetActive(true);
    // The banner is activated first, then waits 0.1 s and grows for 0.1 s.
    Tweens(*this).ScaleTo(banner, Vec3{1, 1, 1}, animationSpeed).SetDelay(animationSpeed);
}

void GameOver::RestartLevel() {
    runtime().LoadScene("Game Play");
}

// "Main Menu" is not a scene of the game; the runtime logs that and the panel stays.
void GameOver::MainMenu() {
    runtime().LoadScene("Main Menu");
}

void GameOver::NextLevel() {
    PrefStore& prefs = runtime().prefs();
    // The sum is done unsigned so the largest stored level wraps round instead of overflowing a
    // signed integer, which is undefined.
    prefs.SetInt(pref_keys::kLevel,
                 static_cast<int32_t>(static_cast<uint32_t>(prefs.GetInt(pref_keys::kLevel)) + 1u));
    runtime().LoadScene("Game Play");
}

void GameOver::Reflect(TypeBuilder<GameOver>& t) {
    t.field("LevelClear", &GameOver::LevelClear);
    t.field("levelFailed", &GameOver::levelFailed);
    t.field("TimeUp", &GameOver::TimeUp);
    t.field("NextButton", &GameOver::NextButton);
    t.field("LevelCompleteSound", &GameOver::LevelCompleteSound);
    t.field("LevelFailedSound", &GameOver::LevelFailedSound);
    t.field("Stars", &GameOver::Stars);
    t.field("EarningText", &GameOver::EarningText);
    t.field("PointsText", &GameOver::PointsText);
    t.field("TimeText", &GameOver::TimeText);
    t.method("RestartLevel", &GameOver::RestartLevel);
    t.method("MainMenu", &GameOver::MainMenu);
    t.method("NextLevel", &GameOver::NextLevel);
}

}  // namespace parkade

/*
 * Turns the outcome of a finished level into four stored preferences and then shows the results
 * panel. Frame switches its own component off, Store takes the figures from the window beside it,
 * and the panel comes on only if Store succeeded. StarScore and HealthLost supply the points of a
 * cleared level; a failed one stores 0.
 */
#include "game/results/level_result.h"

#include "engine/core/runtime.h"
#include "game/level/game_level.h"
#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "game/state/pref_keys.h"
#include "game/state/wrap32.h"

namespace parkade {

namespace {
// Starting health less current health, or 0, which counts as no damage, when the level or its
// record is absent. The 64-bit subtraction cannot overflow before the clamp.
int32_t HealthLost(const GameManager& manager) {
    const SceneObject* level = manager.level.get();
    const GameLevel* record = level ? level->GetComponent<GameLevel>() : nullptr;
    return record ? Clamp32(int64_t{record->playerHealth} - manager.health) : 0;
}
}  // namespace

int32_t LevelResult::StarScore(float timeLimit, float timeLeft, int32_t healthLost) {
    // A limit of 0 or less counts as no time left and avoids a division by zero. With a limit of
    // 120 and 45 left the share is 0.375: 2 + 2 = 4 points, or 6 without damage.
    const float shareLeft = timeLimit > 0 ? timeLeft / timeLimit : 0;
    int32_t score = 2;
    if (shareLeft >= 0.5f)
        score += 4;
    else if (shareLeft >= 0.25f)
        score += 2;
    if (healthLost <= 0) score += 2;
    return score;
}

// Frame runs after every first-frame call of the frame, so the window beside it has paid out.
void LevelResult::Frame() {
    // Comes before Store, so that a failed attempt is not repeated and logged again every frame.
    SetEnabled(false);
    if (!Store()) return;
    if (SceneObject* panel = resultsPanel.get()) panel->SetActive(true);
}

bool LevelResult::Store() {
    const GameManager* manager = gameManager.get();
    // The kind of window found here decides whether the level was cleared; LevelComplete wins if
    // both are present.
    const ResultWindow* window = GetComponent<LevelComplete>();
    const bool cleared = window != nullptr;
    if (!cleared) window = GetComponent<LevelFail>();
    if (!manager || !window) {
        runtime().log().Write("LevelResult on \"" + object().name() +
                              "\" needs a gameManager and a LevelComplete or LevelFail beside it; "
                              "no result is stored");
        return false;
    }
    // A level completed in the frame its time ran out opens both windows; it was cleared.
    if (!cleared && manager->LevelComplete) return false;

    PrefStore& prefs = runtime().prefs();
    prefs.SetInt(pref_keys::kLevelEarning, window->paid());
    prefs.SetInt(pref_keys::kLevelTime, window->secondsUsed());
    prefs.SetInt(
        pref_keys::kLevelPoints,
        cleared ? StarScore(manager->levelClearTime, manager->totalTime, HealthLost(*manager)) : 0);
    prefs.SetString(pref_keys::kLevelStatus, cleared             ? "LevelClear"
                                             : manager->GameOver ? "GameOver"
                                                                 : "TimeUp");
    return true;
}

void LevelResult::Reflect(TypeBuilder<LevelResult>& t) {
    t.field("gameManager", &LevelResult::gameManager);
    t.field("resultsPanel", &LevelResult::resultsPanel);
}

}  // namespace parkade

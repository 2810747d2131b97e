#pragma once
// Stores the result of the level just ended for the results panel ("LevelEarning",
// "LevelPoints", "LevelTime", "LevelStatus"), then switches the panel on so that it reads it.
// Sits on a result window beside its LevelComplete or LevelFail and acts once, on the window's
// first frame, after the window has paid out.
#include <cstdint>
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class LevelResult : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelResult";

    Ref<GameManager> gameManager;   // how the level ended, its time and the vehicle's health
    Ref<SceneObject> resultsPanel;  // carries GameOver; off until the result is stored

    void Frame() override;

    // The star score of a cleared level on the panel's scale (2: one star, 4 to 6: two, 8: three):
    // 2 for clearing, 2 more with a quarter of the time left or 4 more with half of it, and 2 more
    // for a clear without damage. Always even, so never a score that shows no star at all.
    static int32_t StarScore(float timeLimit, float timeLeft, int32_t healthLost);

    static void Reflect(TypeBuilder<LevelResult>& t);

private:
    // False when there is nothing for this window to store.
    bool Store();
};

}  // namespace parkade

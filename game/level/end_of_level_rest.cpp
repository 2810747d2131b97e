#include "game/level/end_of_level_rest.h"

#include "engine/core/runtime.h"

namespace parkade {

void EndOfLevelRest::Frame() {
    const GameManager* manager = gameManager.get();
    if (!manager || !manager->hasEnded() || runtime().input().activeThisFrame()) {
        idle_ = 0;
        Rest(false);
        return;
    }
    idle_ += runtime().time().unscaledDeltaTime;
    if (idle_ >= restAfterSeconds) Rest(true);
}

// A scene left while resting must not hand a stopped clock to the next one.
void EndOfLevelRest::Destroyed() { Rest(false); }

void EndOfLevelRest::Rest(bool on) {
    if (on == resting_) return;
    Runtime& rt = runtime();
    const float scale = rt.time().timeScale;
    if (on) {
        // A clock something else has stopped (a full-screen advert) is its to start again.
        if (scale == 0) return;
        scaleBefore_ = scale;
        rt.SetTimeScale(0);
    } else if (scale == 0) {
        // Back to the pace the view had (a slow-motion ending keeps its own), unless something
        // else has set the clock meanwhile.
        rt.SetTimeScale(scaleBefore_);
    }
    resting_ = on;
}

void EndOfLevelRest::Reflect(TypeBuilder<EndOfLevelRest>& t) {
    t.field("gameManager", &EndOfLevelRest::gameManager);
    t.field("restAfterSeconds", &EndOfLevelRest::restAfterSeconds);
}

}  // namespace parkade

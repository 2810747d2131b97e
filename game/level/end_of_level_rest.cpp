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
    resting_ = on;
    runtime().SetTimeScale(on ? 0.0f : 1.0f);
}

void EndOfLevelRest::Reflect(TypeBuilder<EndOfLevelRest>& t) {
    t.field("gameManager", &EndOfLevelRest::gameManager);
    t.field("restAfterSeconds", &EndOfLevelRest::restAfterSeconds);
}

}  // namespace parkade

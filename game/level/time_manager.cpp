#include "game/level/time_manager.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace parkade {

namespace {
constexpr float kNormalFixedStep = 0.02f;  // the fixed step at time scale 1
}

void TimeManager::DoSlowMotion() {
    Runtime& rt = runtime();
    if (SlowDownFactor <= 0)
        rt.log().Write("TimeManager's SlowDownFactor is not above 0: that is a pause, which it "
                       "does not lift");
    rt.SetTimeScale(SlowDownFactor);
    rt.SetFixedDeltaTime(rt.time().timeScale * kNormalFixedStep);
}

void TimeManager::Frame() {
    Runtime& rt = runtime();
    const float scale = rt.time().timeScale;
    if (scale == 0) return;  // paused
    // A length of 0 or less recovers at once.
    const float rise =
        SlowDownLength > 0 ? rt.time().unscaledDeltaTime / SlowDownLength : 1.0f;
    rt.SetTimeScale(std::clamp(scale + rise, 0.0f, 1.0f));
}

void TimeManager::Reflect(TypeBuilder<TimeManager>& t) {
    t.field("SlowDownFactor", &TimeManager::SlowDownFactor);
    t.field("SlowDownLength", &TimeManager::SlowDownLength);
    t.method("DoSlowMotion", &TimeManager::DoSlowMotion);
}

}  // namespace parkade

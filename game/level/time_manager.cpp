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
    changedStep_ = true;
}

void TimeManager::Destroyed() {
    if (changedStep_) runtime().SetFixedDeltaTime(kNormalFixedStep);
}

void TimeManager::Frame() {
    Runtime& rt = runtime();
    const float scale = rt.time().timeScale;
    if (scale == 0) return;  // paused
    const float dt = rt.time().unscaledDeltaTime;
    // A length of 0 would climb endlessly fast: back to 1 as soon as any real time has passed.
    // A negative length sinks the scale instead, down to 0, where it then stays like a pause.
    const float rise = SlowDownLength != 0 ? 1 / SlowDownLength * dt : (dt > 0 ? 1.0f : 0.0f);
    rt.SetTimeScale(std::clamp(scale + rise, 0.0f, 1.0f));
}

void TimeManager::Reflect(TypeBuilder<TimeManager>& t) {
    t.field("SlowDownFactor", &TimeManager::SlowDownFactor);
    t.field("SlowDownLength", &TimeManager::SlowDownLength);
    t.method("DoSlowMotion", &TimeManager::DoSlowMotion);
}

}  // namespace parkade

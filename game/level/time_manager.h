#pragma once
// Slow motion: DoSlowMotion drops the global time scale to SlowDownFactor and the fixed physics
// step with it (nothing puts the step back within the scene: it stays fine until the scene ends,
// and the next scene starts on the normal step); every frame
// the time scale then climbs back towards 1 in real time, taking SlowDownLength real seconds for
// the whole way from 0 to 1.
//
// A time scale of exactly 0 is the level's pause and is left alone, so the pause window holds the
// game still (no physics, no car movement, no game time) until Resume puts the scale back. A
// slow motion always starts above 0, so the recovery never mistakes it for the pause.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class TimeManager : public Component {
public:
    static constexpr std::string_view kTypeName = "TimeManager";

    float SlowDownFactor = 0.05f;  // time scale at the start of a slow motion; above 0
    float SlowDownLength = 2;      // real seconds from time scale 0 back to 1

    void DoSlowMotion();
    void Frame() override;
    // The fine step belongs to this scene: a restart or the next level runs the normal step.
    void Destroyed() override;

    static void Reflect(TypeBuilder<TimeManager>& t);

private:
    bool changedStep_ = false;
};

}  // namespace parkade

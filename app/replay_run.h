#pragma once
// Plays a recorded attempt again, headless, in a game of its own: its own runtime, a preference
// store in memory and a scratch data folder, so that watching a run never pays, stores or
// unlocks anything in the player's game.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "game/replay/run_recording.h"

namespace parkade {

struct ReplayPose {
    Vec3 position;
    Quat rotation;
    bool operator==(const ReplayPose&) const = default;
};

struct ReplayOutcome {
    bool played = false;
    std::string error;  // why it could not be played
    RunEnding ending = RunEnding::None;
    float timeLeft = 0;
    int32_t health = 0;
    size_t frames = 0;
    // The car at the end of every sixtieth frame (a second of the usual frame rate), then at the
    // last frame.
    std::vector<ReplayPose> poses;
};

ReplayOutcome PlayRecording(const RunRecording& run);

}  // namespace parkade

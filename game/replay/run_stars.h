#pragma once
// Stars for a completed run, out of three, by the share of the level's time it left on the
// clock: what the level-selection tiles show for the best run of each level.
#include <filesystem>

#include "game/replay/run_recording.h"

namespace parkade {

// 0 for a run that did not complete; otherwise 1, 2 or 3 for under 30 %, under 50 % and at least
// half of the time limit left. The limit is the time the run took plus the time it left.
int RunStars(const RunRecording& run);

// The stars of the best run kept for `level` in the data folder; 0 when there is none, or it
// cannot be read, or it belongs to another level.
int BestRunStars(const std::filesystem::path& dataFolder, int level);

}  // namespace parkade

#include "game/replay/run_stars.h"

#include <algorithm>

#include "game/replay/attempt_recorder.h"

namespace parkade {

int RunStars(const RunRecording& run) {
    if (run.ending != RunEnding::Complete || run.track.empty()) return 0;
    // The track has a point at the level's first frame and one every interval after it.
    const double used = static_cast<double>(run.track.size() - 1) * kTrackInterval;
    const double left = std::max(0.0, static_cast<double>(run.timeLeft));
    const double share = used + left > 0 ? left / (used + left) : 0;
    // The track counts time in tenths of a second, so a share a hair under a mark is on it.
    constexpr double kSlack = 1e-4;
    if (share >= 0.5 - kSlack) return 3;
    if (share >= 0.3 - kSlack) return 2;
    return 1;
}

int BestRunStars(const std::filesystem::path& dataFolder, int level) {
    // A damaged best run is reported when its level loads (the ghost reads it there).
    std::optional<RunRecording> run = LoadRecording(AttemptRecorder::BestRunFile(dataFolder, level));
    if (!run || run->level != level) return 0;
    return RunStars(*run);
}

}  // namespace parkade

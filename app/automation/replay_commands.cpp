// Recorded attempts: replay plays one again in a game of its own and reports how it ended.
#include "app/automation/commands.h"
#include "app/automation/session.h"
#include "app/game_host.h"
#include "app/replay_run.h"
#include "game/replay/attempt_recorder.h"

namespace parkade::automation {
namespace {

Json PoseJson(const ReplayPose& p) {
    return {{"position", {p.position.x, p.position.y, p.position.z}},
            {"rotation", {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}}};
}

}  // namespace

// {"cmd":"replay","file":F} plays the recording in F; {"cmd":"replay","level":N,"run":"last"}
// (or "best") the one the game kept for level N in its data folder.
void CmdReplay(Session& s, const Json& cmd, Json& reply) {
    std::filesystem::path file;
    if (Has(cmd, "file")) {
        if (Has(cmd, "level")) throw CommandError("replay takes \"file\" or \"level\", not both");
        file = StringArg(cmd, "file");
    } else {
        const int level = static_cast<int>(IntArg(cmd, "level", 1, 1000));
        const std::string run = Has(cmd, "run") ? StringArg(cmd, "run") : "last";
        if (run != "last" && run != "best") throw CommandError("run is \"last\" or \"best\"");
        const auto& folder = s.host().dataFolder();
        file = run == "best" ? AttemptRecorder::BestRunFile(folder, level)
                             : AttemptRecorder::LastRunFile(folder, level);
    }
    std::string error;
    std::optional<RunRecording> recording = LoadRecording(file, &error);
    if (!recording) throw CommandError(file.string() + ": " + error);
    ReplayOutcome out = PlayRecording(*recording);
    if (!out.played) throw CommandError("the recording could not be played: " + out.error);
    reply["level"] = recording->level;
    reply["vehicle"] = recording->vehicle;
    reply["frames"] = out.frames;
    reply["ending"] = std::string(RunEndingName(out.ending));
    reply["timeLeft"] = out.timeLeft;
    reply["health"] = out.health;
    // As the attempt itself ended: a replay that ends otherwise means the game has changed.
    reply["recorded"] = {{"ending", std::string(RunEndingName(recording->ending))},
                         {"timeLeft", recording->timeLeft},
                         {"health", recording->health}};
    reply["same"] = out.ending == recording->ending && out.timeLeft == recording->timeLeft &&
                    out.health == recording->health;
    if (!out.poses.empty()) reply["pose"] = PoseJson(out.poses.back());
}

}  // namespace parkade::automation

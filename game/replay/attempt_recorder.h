#pragma once
// Records the attempt at the level in play, frame by frame, from the level's first frame to the
// frame it ends in, and keeps it in the data folder: the last attempt at each level, and the
// completed attempt with the most time left (the level's best run).
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/replay/run_recording.h"

namespace parkade {

class CarController;
class ForkLift;
class GameManager;

// How the level has ended so far (None while it runs).
RunEnding EndingOf(const GameManager& manager);

class AttemptRecorder final : public Component {
public:
    static constexpr std::string_view kTypeName = "AttemptRecorder";

    Ref<GameManager> manager;  // set by the scene
    // A player's attempts count for the level's best run; the self-play demo keeps its own
    // apart; a replayed attempt keeps nothing.
    enum class Keep : uint8_t { PlayerRuns, DemoRun, Nothing };
    Keep keep = Keep::PlayerRuns;

    void Created() override;
    void FirstFrame() override;
    void AfterFrame() override;
    static void Reflect(TypeBuilder<AttemptRecorder>& t);

    const RunRecording& recording() const { return run_; }
    bool finished() const { return finished_; }

    // Where the level's attempts are kept, in the data folder.
    static std::filesystem::path LastRunFile(const std::filesystem::path& folder, int level);
    static std::filesystem::path BestRunFile(const std::filesystem::path& folder, int level);
    static std::filesystem::path DemoRunFile(const std::filesystem::path& folder, int level);

private:
    void Finish();
    void KeepFiles();

    RunRecording run_;
    std::vector<RecordedStep> frameSteps_;  // reused every frame
    Ref<CarController> car_;
    Ref<ForkLift> fork_;
    double elapsed_ = 0;  // level time since the first frame
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace parkade

/*
 * Records one attempt at a level and keeps it as files. Created takes the starting conditions,
 * FirstFrame the level, vehicle and the objects to watch, and AfterFrame then adds each frame's
 * timing and inputs, with the vehicle's pose at intervals. When the manager reports the end,
 * Finish closes the recording once and, unless keep is Nothing, KeepFiles writes it.
 */
#include "game/replay/attempt_recorder.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/data/data_folder_service.h"
#include "game/level/fork_lift.h"
#include "game/level/game_manager.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {

RunEnding EndingOf(const GameManager& m) {
    // The order decides: a run still going has no ending, completion wins over game over, and an
    // ended run with neither flag counts as time up.
    if (!m.hasEnded()) return RunEnding::None;
    return m.LevelComplete ? RunEnding::Complete
           : m.GameOver    ? RunEnding::Failed
                           : RunEnding::TimeUp;
}

void AttemptRecorder::Created() {
    // Taken while the level loads, before any of its frames draws a random number.
    run_.random = runtime().random().state();
    run_.fixedStep = runtime().time().fixedDeltaTime;
}

void AttemptRecorder::FirstFrame() {
    GameManager* m = manager.get();
    // Without a manager started_ stays false and AfterFrame records nothing.
    if (!m) return;
    run_.level = m->levelNo;
    run_.vehicle = m->vehicleNo;
    car_ = m->carControllerV3;
    if (SceneObject* v = m->vehicle.get())
        fork_ = v->GetComponent<ForkLift>();
    started_ = true;
}

void AttemptRecorder::AfterFrame() {
    if (!started_ || finished_) return;
    const GameManager* m = manager.get();
    const CarController* car = car_.get();
    if (!m || !car) return;
    const Time& time = runtime().time();
    RecordedFrame f;
    f.seconds = time.frameSeconds;
    f.frameTimeScale = time.frameTimeScale;
    f.stepTimeScale = time.stepTimeScale;
    if (const ForkLift* fork = fork_.get())
        f.flags = static_cast<uint8_t>((fork->raising() ? RecordedFrame::kForkUp : 0) |
                                       (fork->lowering() ? RecordedFrame::kForkDown : 0));
    frameSteps_.clear();
    // The car may have taken several fixed steps in this frame, or none; each one it reports
    // becomes a RecordedStep of its own.
    for (const CarController::StepInput& s : car->stepInputs(time.frameCount)) {
        RecordedStep step{s.input.gas, s.input.brake, s.input.steer, 0};
        step.flags = static_cast<uint8_t>(
            (s.input.handbrake ? RecordedStep::kHandbrake : 0) |
            (s.overridden ? RecordedStep::kOverride : 0) |
            (s.gear == CarController::kReverse ? RecordedStep::kReverse : 0));
        frameSteps_.push_back(step);
    }
    run_.AddFrame(f, frameSteps_);
    // A point at every whole interval of level time, taken at the end of the frame that reached it.
    elapsed_ += time.deltaTime;
    // The track's size tells which point is due next. With one point stored, a frame that carries
    // elapsed_ to 3.1 intervals adds three points with the same pose, so index times interval
    // still gives a point's time.
    if (const SceneObject* body = m->vehicle.get())
        while (elapsed_ >= static_cast<double>(run_.track.size()) * kTrackInterval)
            run_.track.push_back({body->position(), body->rotation()});
    run_.timeLeft = m->totalTime;
    run_.health = m->health;
    // Comes last, so the ending frame, its time left and its health are in the recording before it
    // is saved.
    if (m->hasEnded()) Finish();
}

void AttemptRecorder::Finish() {
    // Stops AfterFrame from adding frames or saving again while the ended level keeps running.
    finished_ = true;
    const GameManager& m = *manager;
    run_.ending = EndingOf(m);
    if (keep != Keep::Nothing) KeepFiles();
}

void AttemptRecorder::KeepFiles() {
    const DataFolderService* data = runtime().services().Find<DataFolderService>();
    if (!data) return;
    const std::filesystem::path last = keep == Keep::DemoRun
                                           ? DemoRunFile(data->folder(), run_.level)
                                           : LastRunFile(data->folder(), run_.level);
    // With an error code given, a file system failure here does not throw.
    std::error_code ec;
    std::filesystem::create_directories(last.parent_path(), ec);
    std::string error;
    if (!SaveRecording(last, run_, &error))
        runtime().log().Write("The attempt could not be kept: " + error);
    // A demo run goes to its own file only and never replaces the player's best.
    if (keep == Keep::DemoRun) return;
    if (run_.ending != RunEnding::Complete) return;
    const std::filesystem::path best = BestRunFile(data->folder(), run_.level);
    // A best run that cannot be read (damaged, or from another version) is replaced.
    std::optional<RunRecording> old = LoadRecording(best);
    // More time left is better, and a tie keeps the old run: 12.0 against a stored 12.0 returns,
    // 12.5 replaces it.
    if (old && old->ending == RunEnding::Complete && old->timeLeft >= run_.timeLeft) return;
    if (!SaveRecording(best, run_, &error))
        runtime().log().Write("The best run could not be kept: " + error);
}

std::filesystem::path AttemptRecorder::LastRunFile(const std::filesystem::path& folder, int level) {
    return folder / "runs" / ("level-" + std::to_string(level) + "-last.run");
}

std::filesystem::path AttemptRecorder::BestRunFile(const std::filesystem::path& folder, int level) {
    return folder / "runs" / ("level-" + std::to_string(level) + "-best.run");
}

// The extra folder keeps demo runs apart from the player's; KeepFiles creates it from this path's
// parent.
std::filesystem::path AttemptRecorder::DemoRunFile(const std::filesystem::path& folder, int level) {
    return folder / "runs" / "demo" / ("level-" + std::to_string(level) + ".run");
}

void AttemptRecorder::Reflect(TypeBuilder<AttemptRecorder>& t) {
    t.field("manager", &AttemptRecorder::manager);
}

}  // namespace parkade

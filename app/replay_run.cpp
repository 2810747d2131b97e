/*
 * Rebuilds the recorded attempt in a private GameHost and drives it with the recorded data. The
 * ReplayGame constructor prepares preferences, loads the level, then restores the random state and
 * fixed step and adds a ReplayFeeder. PlayFrame hands the feeder one frame with its steps and runs
 * the runtime for the recorded time; the feeder passes them to the car and fork in AfterInput.
 * PlayRecording does this to the end without a window and gathers the outcome.
 */
#include "app/replay_run.h"

#include <unistd.h>

#include <atomic>
#include <span>
#include <vector>

#include "app/game_host.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_system.h"
#include "game/level/fork_lift.h"
#include "game/level/game_manager.h"
#include "game/replay/attempt_recorder.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {

// Gives the car, the fork and the clock what they had in the recorded frame, after the frame's
// input is routed and before its steps: where the player's own presses took effect. With no
// frame fed, the recorded game stands still.
class ReplayFeeder final : public RuntimeSystem {
public:
    ReplayFeeder(Runtime& rt, GameManager& manager)
        : RuntimeSystem(SystemOrder::Automation), rt_(rt), manager_(manager) {}

    // The steps are copied but the frame is kept by pointer, so it must stay alive while the
    // runtime runs it; ReplayGame's shared recording sees to that.
    void Feed(const RecordedFrame* f, std::span<const RecordedStep> steps) {
        frame_ = f;
        steps_.clear();
        for (const RecordedStep& s : steps)
            steps_.push_back({{s.gas, s.brake, s.steer, (s.flags & RecordedStep::kHandbrake) != 0},
                              (s.flags & RecordedStep::kOverride) != 0,
                              (s.flags & RecordedStep::kReverse) ? CarController::kReverse
                                                                 : CarController::kDrive});
    }

    void AfterInput() override {
        if (!frame_) {
            rt_.SetTimeScale(0);
            return;
        }
        // Replaces the scale PlayFrame set for the frame's start. A frame recorded with 1 and then
        // 0 begins at 1 and goes on at 0 from here.
        rt_.SetTimeScale(frame_->stepTimeScale);
        if (CarController* car = manager_.carControllerV3.get()) car->PlaySteps(steps_);
        if (SceneObject* v = manager_.vehicle.get())
            if (ForkLift* fork = v->GetComponent<ForkLift>()) {
                // Both calls are made with false too, so a frame without the flag passes on the
                // release.
                fork->lifterMoveUp((frame_->flags & RecordedFrame::kForkUp) != 0);
                fork->lifterMoveDown((frame_->flags & RecordedFrame::kForkDown) != 0);
            }
    }

private:
    Runtime& rt_;
    GameManager& manager_;
    const RecordedFrame* frame_ = nullptr;
    std::vector<CarController::StepInput> steps_;  // reused every frame
};

namespace {

// Gives the first match, or null when there is no active scene or no such component.
template <class T>
T* FindInScene(Runtime& rt) {
    T* found = nullptr;
    if (Scene* scene = rt.activeScene())
        scene->ForEachObject([&found](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
        });
    return found;
}

ReplayPose PoseOf(const SceneObject& car) { return {car.position(), car.rotation()}; }

}  // namespace

// A folder of its own for the replay's game, gone with it.
ReplayGame::Scratch::Scratch() {
    // Process id and counter keep replays apart, within one process and between several: the names
    // end in "-0", then "-1".
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("parkade-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would otherwise bring its files into
    // this game.
    std::filesystem::remove_all(path);
}

// The error_code overload is used because a destructor must not throw.
ReplayGame::Scratch::~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// Failures from the host's start onward end up in error_ and stop the setup, leaving later
// pointers null. Callers must check error() before using the game.
ReplayGame::ReplayGame(std::shared_ptr<const RunRecording> run, const std::vector<PrefEntry>& settings,
                       std::unique_ptr<AudioBackend> audio)
    : run_(std::move(run)) {
    HostConfig config;
    config.audio = std::move(audio);
    config.dataDir = scratch_.path;
    config.inMemoryPrefs = true;
    config.capture = true;
    config.adMode = AdMode::NoFill;
    try {
        host_ = std::make_unique<GameHost>(std::move(config));
    } catch (const std::exception& e) {
        error_ = e.what();
        return;
    }
    Runtime& rt = host_->runtime();
    for (const PrefEntry& e : settings) {
        if (const int32_t* i = std::get_if<int32_t>(&e.value))
            rt.prefs().SetInt(e.key, *i);
        else
            rt.prefs().SetString(e.key, std::get<std::string>(e.value));
    }
    // Written after the copied settings so that the recording's level and vehicle win, and before
    // the load.
    rt.prefs().SetInt("Level", run_->level);
    rt.prefs().SetInt("Vehicle", run_->vehicle);
    rt.prefs().SetInt("ShowSettingDialogue", 1);
    if (!rt.LoadSceneNow("Game Play")) {
        error_ = "the level could not be loaded";
        return;
    }
    manager_ = FindInScene<GameManager>(rt);
    if (!manager_) {
        error_ = "the level has no game manager";
        return;
    }
    if (AttemptRecorder* recorder = FindInScene<AttemptRecorder>(rt)) recorder->keep = AttemptRecorder::Keep::Nothing;
    // Restored after the load, so that random numbers drawn while loading cannot shift the
    // recorded sequence.
    rt.random().SetState(run_->random);
    rt.SetFixedDeltaTime(run_->fixedStep);
    feeder_ = &rt.AddSystem<ReplayFeeder>(rt, *manager_);
}

// Defined here, where GameHost is complete. Members go in reverse order: the host is destroyed
// before its scratch folder.
ReplayGame::~ReplayGame() = default;

Runtime& ReplayGame::runtime() { return host_->runtime(); }

// Needs finished() to be false, since next_ is not checked. Time comes from the recording, so
// playback does not depend on the caller's clock.
void ReplayGame::PlayFrame() {
    const RecordedFrame& f = run_->frames[next_++];
    feeder_->Feed(&f, run_->StepsOf(f));
    runtime().SetTimeScale(f.frameTimeScale);
    runtime().RunFrame(f.seconds);
}

// Leaves next_ alone, so PlayFrame later resumes at the same recorded frame.
void ReplayGame::StandStill(double seconds) {
    feeder_->Feed(nullptr, {});
    runtime().SetTimeScale(0);
    runtime().RunFrame(seconds);
}

ReplayOutcome PlayRecording(const RunRecording& run) {
    ReplayOutcome out;
    ReplayGame game(std::make_shared<const RunRecording>(run));
    if (!game.error().empty()) {
        out.error = game.error();
        return out;
    }
    GameManager& manager = game.manager();
    while (!game.finished()) {
        game.PlayFrame();
        ++out.frames;
        const SceneObject* car = manager.vehicle.get();
        // With 150 frames the poses are those after frames 60, 120 and 150. With 120 the last one
        // appears twice, here and after the loop.
        if (car && out.frames % 60 == 0) out.poses.push_back(PoseOf(*car));
    }
    if (const SceneObject* car = manager.vehicle.get()) out.poses.push_back(PoseOf(*car));
    out.ending = EndingOf(manager);
    out.timeLeft = manager.totalTime;
    out.health = manager.health;
    out.played = true;
    return out;
}

}  // namespace parkade

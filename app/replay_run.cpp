#include "app/replay_run.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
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
namespace {

// Gives the car, the fork and the clock what they had in the recorded frame, after the frame's
// input is routed and before its steps: where the player's own presses took effect.
class ReplayFeeder final : public RuntimeSystem {
public:
    ReplayFeeder(Runtime& rt, GameManager& manager)
        : RuntimeSystem(SystemOrder::Automation), rt_(rt), manager_(manager) {}

    void Feed(const RecordedFrame& f, std::span<const RecordedStep> steps) {
        frame_ = &f;
        steps_.clear();
        for (const RecordedStep& s : steps)
            steps_.push_back({{s.gas, s.brake, s.steer, (s.flags & RecordedStep::kHandbrake) != 0},
                              (s.flags & RecordedStep::kOverride) != 0,
                              (s.flags & RecordedStep::kReverse) ? CarController::kReverse
                                                                 : CarController::kDrive});
    }

    void AfterInput() override {
        if (!frame_) return;
        rt_.SetTimeScale(frame_->stepTimeScale);
        if (CarController* car = manager_.carControllerV3.get()) car->PlaySteps(steps_);
        if (SceneObject* v = manager_.vehicle.get())
            if (ForkLift* fork = v->GetComponent<ForkLift>()) {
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

template <class T>
T* FindInScene(Runtime& rt) {
    T* found = nullptr;
    if (Scene* scene = rt.activeScene())
        scene->ForEachObject([&found](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
        });
    return found;
}

// A folder of its own for the replay's game, gone with it.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("parkade-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

ReplayPose PoseOf(const SceneObject& car) { return {car.position(), car.rotation()}; }

}  // namespace

ReplayOutcome PlayRecording(const RunRecording& run) {
    ReplayOutcome out;
    ScratchFolder scratch;
    HostConfig config;
    config.dataDir = scratch.path;
    config.inMemoryPrefs = true;
    config.capture = true;
    config.adMode = AdMode::NoFill;
    std::unique_ptr<GameHost> host;
    try {
        host = std::make_unique<GameHost>(std::move(config));
    } catch (const std::exception& e) {
        out.error = e.what();
        return out;
    }
    Runtime& rt = host->runtime();
    rt.prefs().SetInt("Level", run.level);
    rt.prefs().SetInt("Vehicle", run.vehicle);
    rt.prefs().SetInt("ShowSettingDialogue", 1);
    if (!rt.LoadSceneNow("Game Play")) {
        out.error = "the level could not be loaded";
        return out;
    }
    GameManager* manager = FindInScene<GameManager>(rt);
    if (!manager) {
        out.error = "the level has no game manager";
        return out;
    }
    if (AttemptRecorder* recorder = FindInScene<AttemptRecorder>(rt)) recorder->keep = AttemptRecorder::Keep::Nothing;
    rt.random().SetState(run.random);
    rt.SetFixedDeltaTime(run.fixedStep);
    ReplayFeeder& feeder = rt.AddSystem<ReplayFeeder>(rt, *manager);
    for (const RecordedFrame& f : run.frames) {
        feeder.Feed(f, run.StepsOf(f));
        rt.SetTimeScale(f.frameTimeScale);
        rt.RunFrame(f.seconds);
        ++out.frames;
        const SceneObject* car = manager->vehicle.get();
        if (car && out.frames % 60 == 0) out.poses.push_back(PoseOf(*car));
    }
    if (const SceneObject* car = manager->vehicle.get()) out.poses.push_back(PoseOf(*car));
    out.ending = EndingOf(*manager);
    out.timeLeft = manager->totalTime;
    out.health = manager->health;
    out.played = true;
    return out;
}

}  // namespace parkade

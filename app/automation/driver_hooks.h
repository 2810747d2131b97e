#pragma once
// The driver's place inside the frame: a runtime system whose input step runs the work a command
// hands it (a scene load or an operation call, which then act as a script's would: a load takes
// effect at the end of that frame, and nothing is torn down under a running call) and holds the
// scripted driving inputs on the player's car.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace parkade {
class CarController;
class GameManager;
}  // namespace parkade

namespace parkade::automation {

struct DriveInput {
    float gas = 0, brake = 0, steer = 0;
    bool handbrake = false;
};

class DriverHooks final : public RuntimeSystem {
public:
    explicit DriverHooks(Runtime& rt) : RuntimeSystem(SystemOrder::Automation), rt_(rt) {}

    // Runs `work` in the next frame's input step. What it throws is kept for TakeError().
    void RunInNextFrame(std::function<void()> work) { work_ = std::move(work); }
    // The message of what the last work threw; empty when it threw nothing.
    std::string TakeError() { return std::exchange(error_, {}); }
    // Held on the player's car from the next frame on, whichever car that is then; nullopt
    // gives the car back to the player's controls.
    void Drive(std::optional<DriveInput> input);
    const std::optional<DriveInput>& drive() const { return drive_; }

    // The car the level's GameManager put in play, else the first active CarController.
    // Looked for once per scene (and again when the one found is gone).
    CarController* PlayerCar();

    // Scene switches seen so far.
    uint64_t sceneChanges() const { return sceneChanges_; }

    void AfterInput() override;
    void SceneChanged() override;

private:
    Runtime& rt_;
    std::function<void()> work_;
    std::string error_;
    std::optional<DriveInput> drive_;
    Ref<GameManager> manager_;
    Ref<CarController> firstCar_;
    bool searched_ = false;
    uint64_t sceneChanges_ = 0;
};

}  // namespace parkade::automation

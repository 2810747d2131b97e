/*
 * Runs queued work and applies scripted driving inside the runtime's frame. A command leaves a
 * closure or a set of inputs here, and AfterInput picks them up in the next frame. PlayerCar finds
 * the car for both paths and remembers what it found until SceneChanged clears it.
 */
#include "app/automation/driver_hooks.h"

#include "app/automation/object_paths.h"
#include "game/level/game_manager.h"
#include "packages/vehicle/car_controller.h"

namespace parkade::automation {

void DriverHooks::AfterInput() {
    if (work_) {
        // The slot is emptied before the call, so work that queues further work is not wiped out
        // afterwards; the new closure waits for the next frame.
        auto work = std::move(work_);
        work_ = nullptr;
        // An exception must not unwind through the frame: the runtime would be left mid-frame.
        try {
            work();
        } catch (const std::exception& e) {
            error_ = e.what();
        }
    }
    if (drive_)
        if (CarController* car = PlayerCar())
            if (!car->hasOverrideInput()) {
                // A car that appeared since the command (a restart) takes the held inputs too.
                car->SetOverrideInput(drive_->gas, drive_->brake, drive_->steer);
                car->SetOverrideHandbrake(drive_->handbrake);
            }
}

// The held inputs in drive_ survive the switch, so the new scene's car receives them as well.
// CmdLoad compares the counter to learn whether a load took effect.
void DriverHooks::SceneChanged() {
    ++sceneChanges_;
    manager_ = {};
    firstCar_ = {};
    searched_ = false;
}

// The inputs are stored even when there is no car yet. They are set here directly because
// AfterInput skips a car that already has an override and would miss changed values.
void DriverHooks::Drive(std::optional<DriveInput> input) {
    drive_ = input;
    CarController* car = PlayerCar();
    if (!car) return;
    if (!input) {
        car->ClearOverrideInput();
        return;
    }
    car->SetOverrideInput(input->gas, input->brake, input->steer);
    car->SetOverrideHandbrake(input->handbrake);
}

// The manager's car is asked for afresh on each call, since it may be assigned after the scene
// starts, and it wins over the first active car found.
CarController* DriverHooks::PlayerCar() {
    if (GameManager* gm = manager_.get())
        if (CarController* car = gm->carControllerV3.get()) return car;
    if (CarController* car = firstCar_.get(); car && car->isActiveAndEnabled()) return car;
    if (searched_) return nullptr;
    searched_ = true;
    ForEachObject(rt_, [&](SceneObject& o) {
        if (!manager_)
            if (auto* gm = o.GetComponent<GameManager>()) manager_ = gm;
        if (!firstCar_ && o.activeInHierarchy())
            if (auto* car = o.GetComponent<CarController>(); car && car->isActiveAndEnabled())
                firstCar_ = car;
    });
    if (GameManager* gm = manager_.get())
        if (CarController* car = gm->carControllerV3.get()) return car;
    return firstCar_.get();
}

}  // namespace parkade::automation

/*
 * Turns one stored string into a mode in the shared controller settings, one shown group out of
 * three, and references in the mobile-button holder. FirstFrame picks the scheme by an exact,
 * case-sensitive match and ShowGroups does the switching. The holder is optional: without it the
 * mode and the groups are still set.
 */
#include "game/controls/set_controls.h"

#include <string>

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {

void SetControls::FirstFrame() {
    const std::string controls = runtime().prefs().GetString(pref_keys::kControls, "");
    ControllerSettings& settings = runtime().GetService<ControllerSettings>();
    MobileButtons* holder = mobileButton.get();
    if (controls == "Steering") {
        settings.mobileController = MobileControlMode::SteeringWheel;
        ShowGroups(true, false, false);
        if (holder) {
            holder->gasPedal = SteeringRace;
            holder->brakePedal = SteeringBreak;
            holder->steeringWheel = SteeringWheel;
        }
    } else if (controls == "Tilt") {
        settings.mobileController = MobileControlMode::Gyro;
        ShowGroups(false, true, false);
        // Tilt has no steering control on screen, so just the pedals are plugged in; the holder's
        // steeringWheel, leftButton and rightButton keep what they had.
        if (holder) {
            holder->gasPedal = TiltRace;
            holder->brakePedal = TiltBreak;
        }
    } else if (controls == "Buttons") {
        settings.mobileController = MobileControlMode::TouchScreen;
        ShowGroups(false, false, true);
        // The holder's steeringWheel is left as it was; the mode set above is what changes.
        if (holder) {
            holder->gasPedal = ButtonRace;
            holder->brakePedal = ButtonBreak;
            holder->leftButton = ButtonTurnLeft;
            holder->rightButton = ButtonTurnRight;
        }
    }
}

// An empty reference is skipped, so a scene may lack a group. FirstFrame passes true for exactly
// one.
void SetControls::ShowGroups(bool steering, bool tilt, bool buttons) {
    if (SceneObject* g = SteeringControls.get()) g->SetActive(steering);
    if (SceneObject* g = TiltControls.get()) g->SetActive(tilt);
    if (SceneObject* g = ButtonControls.get()) g->SetActive(buttons);
}

void SetControls::Reflect(TypeBuilder<SetControls>& t) {
    t.field("mobileButton", &SetControls::mobileButton);
    t.field("SteeringControls", &SetControls::SteeringControls);
    t.field("SteeringRace", &SetControls::SteeringRace);
    t.field("SteeringBreak", &SetControls::SteeringBreak);
    t.field("SteeringWheel", &SetControls::SteeringWheel);
    t.field("TiltControls", &SetControls::TiltControls);
    t.field("TiltRace", &SetControls::TiltRace);
    t.field("TiltBreak", &SetControls::TiltBreak);
    t.field("ButtonControls", &SetControls::ButtonControls);
    t.field("ButtonRace", &SetControls::ButtonRace);
    t.field("ButtonBreak", &SetControls::ButtonBreak);
    t.field("ButtonTurnLeft", &SetControls::ButtonTurnLeft);
    t.field("ButtonTurnRight", &SetControls::ButtonTurnRight);
}

}  // namespace parkade

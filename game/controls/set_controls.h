#pragma once
// The control set-up of the play scene's overlay. On its first frame it reads the scheme the
// player chose ("Controls": "Steering", "Tilt" or "Buttons"), puts the package's controller
// settings in that mobile-control mode, shows that scheme's group of on-screen controls, hides
// the other two, and plugs the group's controls into the mobile-button holder the car reads.
// Any other value, a missing key included, changes nothing: the groups stay as the scene has
// them. A later change of "Controls" is not followed until the scene loads again.
#include <string_view>

#include "engine/core/scene_object.h"
#include "packages/vehicle/hold_button.h"
#include "packages/vehicle/mobile_buttons.h"
#include "packages/vehicle/steering_wheel_control.h"

namespace parkade {

class SetControls : public Component {
public:
    static constexpr std::string_view kTypeName = "SetControls";

    Ref<MobileButtons> mobileButton;
    Ref<SceneObject> SteeringControls;
    Ref<HoldButton> SteeringRace;
    Ref<HoldButton> SteeringBreak;
    Ref<SteeringWheelControl> SteeringWheel;
    Ref<SceneObject> TiltControls;
    Ref<HoldButton> TiltRace;
    Ref<HoldButton> TiltBreak;
    Ref<SceneObject> ButtonControls;
    Ref<HoldButton> ButtonRace;
    Ref<HoldButton> ButtonBreak;
    Ref<HoldButton> ButtonTurnLeft;
    Ref<HoldButton> ButtonTurnRight;

    void FirstFrame() override;
    static void Reflect(TypeBuilder<SetControls>& t);

private:
    void ShowGroups(bool steering, bool tilt, bool buttons);
};

}  // namespace parkade

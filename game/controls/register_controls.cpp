/*
 * Enters the control and camera component types in the one global type registry.
 */
#include "game/controls/register_controls.h"

#include "engine/core/type_info.h"
#include "game/controls/camera_rotate.h"
#include "game/controls/camera_switch.h"
#include "game/controls/gear_button.h"
#include "game/controls/level_complete_camera.h"
#include "game/controls/lift_keys.h"
#include "game/controls/scene_control_mode.h"
#include "game/controls/set_controls.h"
#include "game/controls/steering.h"
#include "game/controls/top_down_camera.h"
#include "game/controls/wheel_follows_car.h"
#include "game/controls/wheel_link.h"

namespace parkade {

// Add takes no arguments, so the class itself has to supply what the registry needs, such as its
// static Reflect. A new component here needs both its include above and a line in this list.
void RegisterControlsComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<Steering>();
    r.Add<SetControls>();
    r.Add<GearButton>();
    r.Add<CameraRotate>();
    r.Add<WheelLink>();
    r.Add<WheelFollowsCar>();
    r.Add<TopDownCamera>();
    r.Add<CameraSwitch>();
    r.Add<SceneControlMode>();
    r.Add<LevelCompleteCamera>();
    r.Add<LiftKeys>();
}

}  // namespace parkade

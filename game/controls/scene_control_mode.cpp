#include "game/controls/scene_control_mode.h"

namespace parkade {

void SceneControlMode::Created() {
    ControllerSettings::Instance().mobileController = mobileController;
}

void SceneControlMode::Reflect(TypeBuilder<SceneControlMode>& t) {
    t.field("mobileController", &SceneControlMode::mobileController);
}

}  // namespace parkade

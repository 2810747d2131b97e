/*
 * Writes the scene's mode in Created, so that a stored scheme applied in SetControls::FirstFrame
 * has the last word.
 */
#include "game/controls/scene_control_mode.h"

#include "engine/core/runtime.h"

namespace parkade {

void SceneControlMode::Created() {
    runtime().GetService<ControllerSettings>().mobileController = mobileController;
}

void SceneControlMode::Reflect(TypeBuilder<SceneControlMode>& t) {
    t.field("mobileController", &SceneControlMode::mobileController);
}

}  // namespace parkade

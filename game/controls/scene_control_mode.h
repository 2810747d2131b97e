#pragma once
// The mobile-control mode that goes with the scene's own arrangement of the control groups,
// put in the controller settings when the scene loads. The settings outlive scenes, so without
// it a scene that shows its default group (no scheme stored, or one the set-up does not know)
// would be driven by whatever mode an earlier scene left. The control set-up applies the
// player's stored scheme over it on its first frame.
#include <string_view>

#include "engine/core/scene_object.h"
#include "packages/vehicle/controller_settings.h"

namespace parkade {

class SceneControlMode : public Component {
public:
    static constexpr std::string_view kTypeName = "SceneControlMode";

    MobileControlMode mobileController = MobileControlMode::SteeringWheel;

    void Created() override;
    static void Reflect(TypeBuilder<SceneControlMode>& t);
};

}  // namespace parkade

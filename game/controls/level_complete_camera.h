#pragma once
// The level-complete view: once the level controller's LevelComplete flag is up, switches on
// the orbit camera (an inactive object carrying a CameraRotate and a Camera drawn over the
// driving views) and sets it circling the vehicle in play. Then it rests.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/controls/camera_rotate.h"
#include "game/level/game_manager.h"

namespace parkade {

class LevelCompleteCamera : public Component {
public:
    static constexpr std::string_view kTypeName = "LevelCompleteCamera";

    Ref<GameManager> gameManager;
    Ref<CameraRotate> orbitCamera;

    void Frame() override;
    static void Reflect(TypeBuilder<LevelCompleteCamera>& t);
};

}  // namespace parkade

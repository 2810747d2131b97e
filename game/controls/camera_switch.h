#pragma once
// The driver's choice of view: the C key (while driving) or the HUD's camera button steps through `Cameras`
// (the package's chase camera, then the top-down parking view), drawing with one at a time.
// Only the Camera components are switched, so every view keeps following the car unseen and
// the objects (one carries the scene's audio listener) stay on. The bus keeps its own camera
// cycle and its own button: while the player drives it, a step goes to the bus instead and
// this switch's button is hidden.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace parkade {

class Bus;

class CameraSwitch : public Component {
public:
    static constexpr std::string_view kTypeName = "CameraSwitch";

    std::vector<Ref<SceneObject>> Cameras;  // each carries a Camera
    int32_t selectedCamera = 0;
    Ref<GameManager> gameManager;   // for the vehicle in play
    Ref<SceneObject> cameraButton;  // the HUD's button for ChangeCamera

    void ChangeCamera();

    void FirstFrame() override;
    void Frame() override;
    static void Reflect(TypeBuilder<CameraSwitch>& t);

private:
    Bus* DrivenBus() const;
    void Show();
};

}  // namespace parkade

#include "game/controls/camera_switch.h"

#include "engine/core/input_bindings.h"
#include "engine/core/runtime.h"
#include "engine/graphics/graphics_components.h"
#include "game/level/bus.h"

namespace parkade {

Bus* CameraSwitch::DrivenBus() const {
    if (const GameManager* gm = gameManager.get())
        if (const SceneObject* vehicle = gm->vehicle.get()) return vehicle->GetComponent<Bus>();
    return nullptr;
}

void CameraSwitch::FirstFrame() {
    if (SceneObject* button = cameraButton.get(); button && DrivenBus()) button->SetActive(false);
    Show();
}

// The key is for driving: while the pause window or a result window is up it does nothing, as
// the HUD's button under them cannot be reached either.
void CameraSwitch::Frame() {
    Runtime& rt = runtime();
    if (!rt.GetService<InputBindings>().WentDown(rt.input(), Action::Camera)) return;
    if (const GameManager* gm = gameManager.get(); gm && (gm->gamePause || gm->hasEnded())) return;
    ChangeCamera();
}

void CameraSwitch::ChangeCamera() {
    if (Bus* bus = DrivenBus()) {
        bus->ChangeCamera();
        return;
    }
    if (Cameras.empty()) return;
    // In 64 bits: a scene or the driver may leave selectedCamera at the top of the int range.
    selectedCamera = static_cast<int32_t>((int64_t{selectedCamera} + 1) %
                                          static_cast<int64_t>(Cameras.size()));
    Show();
}

void CameraSwitch::Show() {
    for (size_t i = 0; i < Cameras.size(); ++i)
        if (const SceneObject* view = Cameras[i].get())
            if (Camera* camera = view->GetComponent<Camera>())
                camera->SetEnabled(static_cast<int32_t>(i) == selectedCamera);
}

void CameraSwitch::Reflect(TypeBuilder<CameraSwitch>& t) {
    t.field("Cameras", &CameraSwitch::Cameras);
    t.field("selectedCamera", &CameraSwitch::selectedCamera);
    t.field("gameManager", &CameraSwitch::gameManager);
    t.field("cameraButton", &CameraSwitch::cameraButton);
    t.method("ChangeCamera", &CameraSwitch::ChangeCamera);
}

}  // namespace parkade

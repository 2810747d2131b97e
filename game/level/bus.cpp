/*
 * Moves selectedCamera on by one, switches every listed camera off and then the selected one on,
 * so one is on at most.
 */
#include "game/level/bus.h"

#include <string>

#include "engine/core/runtime.h"

namespace parkade {

void Bus::ChangeCamera() {
    if (Cameras.empty()) {
        runtime().log().Write("Bus on \"" + object().name() + "\" has no cameras to change to");
        return;
    }
    // Signed, so that a negative selectedCamera compares as less than the count.
    const auto count = static_cast<int32_t>(Cameras.size());
    // Three cameras give 0, 1, 2, 0; an index already past the end also returns to 0, while -3
    // steps to -2.
    if (selectedCamera < count - 1)
        selectedCamera += 1;
    else
        selectedCamera = 0;
    setArrayFalse(Cameras);
    // A negative start value from the scene would step to an index that does not exist.
    if (selectedCamera < 0) {
        runtime().log().Write("Bus camera " + std::to_string(selectedCamera) +
                              " does not exist; all cameras stay off");
        return;
    }
    if (SceneObject* camera = Cameras[static_cast<size_t>(selectedCamera)].get())
        camera->SetActive(true);
}

// Works on a copy of the list, but the references still reach the same objects.
void Bus::setArrayFalse(std::vector<Ref<SceneObject>> mArray) {
    for (const Ref<SceneObject>& o : mArray)
        if (o) o->SetActive(false);
}

void Bus::Reflect(TypeBuilder<Bus>& t) {
    t.field("Cameras", &Bus::Cameras);
    t.field("selectedCamera", &Bus::selectedCamera);
    t.field("gameManager", &Bus::gameManager);
    t.method("ChangeCamera", &Bus::ChangeCamera);
    t.method("setArrayFalse", &Bus::setArrayFalse);
}

}  // namespace parkade

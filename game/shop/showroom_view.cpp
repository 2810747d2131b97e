/*
 * Swaps the camera's local pose on Enabled and restores it on Disabled, with moved_ telling
 * whether a saved pose is waiting.
 */
#include "game/shop/showroom_view.h"

namespace parkade {

void ShowroomView::Enabled() {
    SceneObject* cam = camera.get();
    // A second Enabled without a Disabled must stop here, or the screen's own pose would overwrite
    // the saved one.
    if (!cam || moved_) return;
    savedPosition_ = cam->localPosition();
    savedRotation_ = cam->localRotation();
    cam->SetLocalPosition(position);
    cam->SetLocalRotation(rotation);
    moved_ = true;
}

void ShowroomView::Disabled() {
    SceneObject* cam = camera.get();
    if (!moved_) return;
    moved_ = false;
    if (!cam) return;
    cam->SetLocalPosition(savedPosition_);
    cam->SetLocalRotation(savedRotation_);
}

void ShowroomView::Reflect(TypeBuilder<ShowroomView>& t) {
    t.field("camera", &ShowroomView::camera);
    t.field("position", &ShowroomView::position);
    t.field("rotation", &ShowroomView::rotation);
}

}  // namespace parkade

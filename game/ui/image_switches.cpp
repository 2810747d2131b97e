/*
 * Button components that react to a press by recording their new state first and then handing a
 * sprite to ShowPicture, which puts it on the Image of the same object. State therefore moves on
 * even where the object has no Image to draw it. The two list-based buttons return early on an
 * empty list, so the index they compute next has an entry to land on.
 */
#include "game/ui/image_switches.h"

#include "engine/ui/image.h"

namespace parkade {

void ShowPicture(SceneObject& object, const SpriteName& sprite) {
    if (Image* image = object.GetComponent<Image>()) image->SetSprite(sprite);
}

// With 3 entries, 1 gives 2, and both 2 and 7 give 0, while -3 gives -2. The count is made signed
// before subtracting; an unsigned 0 - 1 would turn into a huge limit, and a negative index would
// compare as a huge one.
int32_t NextIndex(int32_t index, size_t count) {
    return index < static_cast<int64_t>(count) - 1 ? index + 1 : 0;
}

void iButton::SetOnState() {
    state = "On";
    ShowPicture(object(), OnImage);
}

void iButton::SetOffState() {
    state = "Off";
    ShowPicture(object(), OffImage);
}

void iButton::Reflect(TypeBuilder<iButton>& t) {
    t.field("OnImage", &iButton::OnImage);
    t.field("OffImage", &iButton::OffImage);
    // Writing this field directly changes the text alone; the setters are what keep text and
    // picture in step.
    t.field("state", &iButton::state);
    t.method("SetOnState", &iButton::SetOnState);
    t.method("SetOffState", &iButton::SetOffState);
}

void OnOffButton::On() {
    state = true;
    ShowPicture(object(), OnImage);
}

void OnOffButton::Off() {
    state = false;
    ShowPicture(object(), OffImage);
}

void OnOffButton::Reflect(TypeBuilder<OnOffButton>& t) {
    t.field("OnImage", &OnOffButton::OnImage);
    t.field("OffImage", &OnOffButton::OffImage);
    t.field("state", &OnOffButton::state);
    t.method("On", &OnOffButton::On);
    t.method("Off", &OnOffButton::Off);
}

void ToggleButton::ToggleImage() {
    if (toggleImages.empty()) return;
    // With 3 pictures the presses show 1, 2, 0, 1. Testing with >= also brings the counter back to
    // 0 if the list has become shorter since the last press.
    if (++ToggleCount >= static_cast<int64_t>(toggleImages.size())) ToggleCount = 0;
    ShowPicture(object(), toggleImages[static_cast<size_t>(ToggleCount)]);
}

void ToggleButton::Reflect(TypeBuilder<ToggleButton>& t) {
    t.field("toggleImages", &ToggleButton::toggleImages);
    t.method("ToggleImage", &ToggleButton::ToggleImage);
}

void ChangeImageOnClick::ChangeImage() {
    if (Images.empty()) return;
    selectedImage = NextIndex(selectedImage, Images.size());
    // A negative start value steps up by one and may still be below 0: nothing to show yet.
    if (selectedImage >= 0) ShowPicture(object(), Images[static_cast<size_t>(selectedImage)]);
}

// Restarts the cycle: the next ChangeImage shows entry 1, or entry 0 again when the list has just
// one.
void ChangeImageOnClick::setDefaultImage() {
    if (Images.empty()) return;
    selectedImage = 0;
    ShowPicture(object(), Images[0]);
}

void ChangeImageOnClick::Reflect(TypeBuilder<ChangeImageOnClick>& t) {
    t.field("Images", &ChangeImageOnClick::Images);
    t.field("selectedImage", &ChangeImageOnClick::selectedImage);
    t.method("ChangeImage", &ChangeImageOnClick::ChangeImage);
    t.method("setDefaultImage", &ChangeImageOnClick::setDefaultImage);
}

}  // namespace parkade

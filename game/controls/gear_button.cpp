/*
 * Flips the drive flag and shows the new gear in two places, the button's picture and the
 * selector's value. The image and the selector are each optional.
 */
#include "game/controls/gear_button.h"

#include "engine/ui/image.h"

namespace parkade {

void GearButton::FirstFrame() {
    // The two toggles cancel out: from drive, the first goes to reverse and value 1, the second
    // back to drive and 0.
    Schedule(kStartDelay, &GearButton::changeGear);
    Schedule(kStartDelay, &GearButton::changeGear);
}

void GearButton::changeGear() {
    Image* image = GetComponent<Image>();
    Scrollbar* selector = gearScrollBar.get();
    if (state) {
        if (image) image->SetSprite(reverseImage);
        if (selector) selector->SetValue(1);
        state = false;
    } else {
        if (image) image->SetSprite(driveImage);
        if (selector) selector->SetValue(0);
        state = true;
    }
}

void GearButton::Reflect(TypeBuilder<GearButton>& t) {
    t.field("driveImage", &GearButton::driveImage);
    t.field("reverseImage", &GearButton::reverseImage);
    t.field("gearScrollBar", &GearButton::gearScrollBar);
    t.field("state", &GearButton::state);
    t.method("changeGear", &GearButton::changeGear);
}

}  // namespace parkade

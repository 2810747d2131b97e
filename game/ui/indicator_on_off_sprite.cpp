/*
 * Two repeating schedules of equal period, started half a period apart, switch the Image on and
 * off in turn. Enabling the component starts them and disabling it cancels them, so a later enable
 * begins with a single fresh pair.
 */
#include "game/ui/indicator_on_off_sprite.h"

#include "engine/ui/image.h"

namespace parkade {

void IndicatorOnOffSprite::IndicatorOn() {
    ScheduleRepeating(0, time, [this] { ShowImage(); });
    // With a period of 1 the picture is shown at 0, 1, 2 and hidden at 0.5, 1.5, 2.5.
    ScheduleRepeating(time / 2, time, [this] { HideImage(); });
}

void IndicatorOnOffSprite::IndicatorOff() {
    CancelScheduled();
}

void IndicatorOnOffSprite::ShowImage() {
    SetImageEnabled(true);
}

void IndicatorOnOffSprite::HideImage() {
    SetImageEnabled(false);
}

void IndicatorOnOffSprite::SetImageEnabled(bool on) {
    if (Image* image = GetComponent<Image>()) image->SetEnabled(on);
}

void IndicatorOnOffSprite::Enabled() {
    IndicatorOn();
}

void IndicatorOnOffSprite::Disabled() {
    CancelScheduled();
}

void IndicatorOnOffSprite::Reflect(TypeBuilder<IndicatorOnOffSprite>& t) {
    t.method("IndicatorOn", &IndicatorOnOffSprite::IndicatorOn);
    t.method("IndicatorOff", &IndicatorOnOffSprite::IndicatorOff);
    t.method("ShowImage", &IndicatorOnOffSprite::ShowImage);
    t.method("HideImage", &IndicatorOnOffSprite::HideImage);
}

}  // namespace parkade

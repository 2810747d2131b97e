#include "game/controls/wheel_link.h"

#include <cmath>
#include <numbers>

#include "engine/math/math_util.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

namespace {
constexpr float kArm = 100;     // pixels from the hub to the held point
constexpr float kMaxStep = 90;  // the control reads a turn of over 180 degrees backwards
constexpr float kCloseEnough = 0.001f;

Vec2 PointAt(Vec2 hub, float polarDegrees) {
    const float r = polarDegrees * std::numbers::pi_v<float> / 180;
    return hub + Vec2{std::cos(r), std::sin(r)} * kArm;
}
}  // namespace

Vec2 WheelLink::Hub(const SteeringWheelControl& w) const {
    if (const auto* rect = w.GetComponent<RectTransform>()) return rect->screenPivot();
    return w.center;
}

void WheelLink::AfterFrame() {
    const Steering* s = steering.get();
    SteeringWheelControl* w = wheel.get();
    if (!s || !w) return;
    const Vec2 hub = Hub(*w);
    if (!w->held()) {
        polar_ = 90;
        w->Grab(kLinkPointer, PointAt(hub, polar_));
    }
    const float target = s->input * w->maximumSteeringAngle;
    // The control's angle grows clockwise, as the held point's direction shrinks.
    for (int i = 0; i < 8 && std::fabs(target - w->angle()) > kCloseEnough; ++i) {
        polar_ -= Clamp(target - w->angle(), -kMaxStep, kMaxStep);
        polar_ = std::remainder(polar_, 360.0f);
        w->DragTo(kLinkPointer, PointAt(hub, polar_));
    }
}

void WheelLink::Disabled() {
    if (SteeringWheelControl* w = wheel.get()) w->Release(kLinkPointer);
}

void WheelLink::Reflect(TypeBuilder<WheelLink>& t) {
    t.field("steering", &WheelLink::steering);
    t.field("wheel", &WheelLink::wheel);
}

}  // namespace parkade

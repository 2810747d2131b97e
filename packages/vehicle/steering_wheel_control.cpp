/*
 * Turns a pointer's movement round a centre into a wheel angle and a steering value. Grab records
 * the pointer and its direction, DragTo adds the change of direction since the last event, and
 * after Release each Frame eases the angle back to zero. One pointer owns the wheel at a time; -1
 * stands for none, so ids must be zero or above.
 */
#include "packages/vehicle/steering_wheel_control.h"

#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/math_util.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

namespace {
float PolarDegrees(Vec2 d) {
    return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}
// Takes the short way round where atan2 jumps between 180 and -180: going from 170 to -170 the raw
// difference is -340, which becomes 20.
float WrapDelta(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}
}  // namespace

float SteeringWheelControl::input() const {
    // A maximum of zero or less reads as 0 and avoids the division; 135 of 270 degrees gives 0.5.
    return maximumSteeringAngle > 0 ? Clamp(angle_ / maximumSteeringAngle, -1, 1) : 0;
}

Vec2 SteeringWheelControl::Center() const {
    if (auto* rect = GetComponent<RectTransform>()) return rect->screenPivot();
    return center;
}

void SteeringWheelControl::Grab(int pointerId, Vec2 screen) {
    if (held()) return;  // the first finger keeps the wheel
    pointer_ = pointerId;
    lastPolar_ = PolarDegrees(screen - Center());
}

void SteeringWheelControl::DragTo(int pointerId, Vec2 screen) {
    if (pointerId != pointer_) return;
    Vec2 d = screen - Center();
    if (d.Length() < 1) return;  // too close to the hub to tell a direction
    float polar = PolarDegrees(d);
    // Screen angles grow anticlockwise; the wheel's angle grows clockwise.
    angle_ =
        Clamp(angle_ - WrapDelta(polar - lastPolar_), -maximumSteeringAngle, maximumSteeringAngle);
    // Stored even when the clamp held the angle, so turning back from full lock takes effect at
    // once.
    lastPolar_ = polar;
    ShowAngle();
}

void SteeringWheelControl::Release(int pointerId) {
    if (pointerId == pointer_) pointer_ = -1;
}

bool SteeringWheelControl::HandlesPointer(EventTriggerType kind) const {
    return kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp ||
           kind == EventTriggerType::BeginDrag || kind == EventTriggerType::Drag ||
           kind == EventTriggerType::EndDrag;
}

void SteeringWheelControl::OnPointer(EventTriggerType kind, PointerEventData& event) {
    switch (kind) {
        case EventTriggerType::PointerDown:
            Grab(event.pointerId, event.position);
            break;
        case EventTriggerType::BeginDrag:
        case EventTriggerType::Drag:
            DragTo(event.pointerId, event.position);
            break;
        case EventTriggerType::PointerUp:
        // If both events arrive for one gesture, the second no longer matches pointer_ and changes
        // nothing.
        case EventTriggerType::EndDrag:
            Release(event.pointerId);
            break;
        default:
            break;
    }
    event.Use();
}

void SteeringWheelControl::Frame() {
    if (held() || angle_ == 0) return;
    // From 270 degrees at the default speed the return takes half a second of real time.
    angle_ = MoveTowards(angle_, 0, resetSpeed * runtime().time().unscaledDeltaTime);
    ShowAngle();
}

void SteeringWheelControl::Disabled() {
    pointer_ = -1;
    angle_ = 0;
    ShowAngle();
}

void SteeringWheelControl::ShowAngle() {
    // Interface rotations are anticlockwise on screen.
    if (auto* rect = GetComponent<RectTransform>()) rect->SetRotation({0, 0, -angle_});
}

void SteeringWheelControl::Reflect(TypeBuilder<SteeringWheelControl>& t) {
    t.field("maximumSteeringAngle", &SteeringWheelControl::maximumSteeringAngle);
    t.field("resetSpeed", &SteeringWheelControl::resetSpeed);
}

}  // namespace parkade

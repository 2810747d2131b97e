/*
 * Keeps one signed angle from which both the picture and the published input are derived. Pointer
 * events leave behind a press flag and a finger position, which the next Frame reads, so several
 * drags between two frames count as one move. Frame first sets up the wheel or refreshes its
 * centre, then moves the angle, then derives input from it.
 */
#include "game/controls/steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/math_util.h"

namespace parkade {

void Steering::Created() {
    steeringWheelTexture = GetComponent<Image>();
}

void Steering::Frame() {
    if (!steeringWheelRect && steeringWheelTexture) SteeringWheelInit();
    // A resized window (or F11) lays the wheel out somewhere else: turn it about where it is now.
    if (const RectTransform* rect = steeringWheelRect.get()) {
        const ScreenRect now = rect->screenRect();
        if (!(now == steeringWheelScreenRect)) TakeCenter();
    }
    SteeringWheelControlling();
    input = GetSteeringWheelInput();
}

// The angle is kept, so a wheel switched on again springs back from where it stood.
void Steering::Disabled() {
    input = 0;
    steeringWheelPressed = false;
}

void Steering::SteeringWheelInit() {
    steeringWheelObject = Ref<SceneObject>(steeringWheelTexture->object());
    steeringWheelRect = steeringWheelTexture->GetComponent<RectTransform>();
    TakeCenter();
    SteeringWheelEventsInit();
}

// Stores the centre together with the screen rectangle it belongs to; Frame compares that
// rectangle to notice when the centre is out of date.
void Steering::TakeCenter() {
    const Vec3 p = steeringWheelObject->position();
    steeringWheelCenter = {p.x, p.y};
    if (const RectTransform* rect = steeringWheelRect.get())
        steeringWheelScreenRect = rect->screenRect();
}

void Steering::SteeringWheelEventsInit() {
    eventTrigger = steeringWheelObject->GetComponent<EventTrigger>();
    EventTrigger* trigger = eventTrigger.get();
    if (!trigger) return;
    // The trigger may outlive this component: the handlers hold a weak handle.
    Ref<Steering> self(*this);
    trigger->AddHandler(EventTriggerType::PointerDown, [self](PointerEventData& e) {
        if (Steering* s = self.get()) s->PressedDown(e);
    });
    trigger->AddHandler(EventTriggerType::Drag, [self](PointerEventData& e) {
        if (Steering* s = self.get()) s->Dragged(e);
    });
    trigger->AddHandler(EventTriggerType::EndDrag, [self](PointerEventData& e) {
        if (Steering* s = self.get()) s->DragEnded(e);
    });
}

void Steering::SteeringWheelControlling() {
    if (steeringWheelPressed) {
        steeringWheelNewAngle = DirectionAngle(steeringWheelTouchPos);
        if ((steeringWheelTouchPos - steeringWheelCenter).Length() >
            steeringWheelCenterDeadZoneRadius) {
            // The direction angle cannot tell left from right; the side of the finger can.
            const float delta = steeringWheelNewAngle - steeringWheelTempAngle;
            // Clockwise counts as positive on both sides. Right of the centre, a clockwise move
            // from 10 to 30 degrees adds 20; left of it, a clockwise move goes from 30 to 10, and
            // subtracting the delta of -20 adds 20 again.
            if (steeringWheelTouchPos.x > steeringWheelCenter.x)
                steeringWheelAngle += delta;
            else
                steeringWheelAngle -= delta;
        }
        // The stop holds the angle, not the finger: turn beyond it is dropped, and turning back
        // moves the wheel at once.
        if (steeringWheelAngle > steeringWheelMaximumsteerAngle)
            steeringWheelAngle = steeringWheelMaximumsteerAngle;
        else if (steeringWheelAngle < -steeringWheelMaximumsteerAngle)
            steeringWheelAngle = -steeringWheelMaximumsteerAngle;
        // Also inside the dead zone, so leaving it (or crossing the centre line) never jumps.
        steeringWheelTempAngle = steeringWheelNewAngle;
        TurnImage();
        return;
    }
    // The image is turned at rest too: this shows the snap to centre made below and clears the
    // turn WheelFollowsCar may have given it last frame.
    if (Approximately(0, steeringWheelAngle)) {
        TurnImage();
        return;
    }
    // A full step from here would overshoot the centre. With a step of 20, an angle of 50 goes to
    // 30, 10 and then 0.
    if (std::fabs(steeringWheelResetPosSpeed) > std::fabs(steeringWheelAngle)) {
        // The snap to centre shows on the next frame.
        steeringWheelAngle = 0;
        return;
    }
    if (steeringWheelAngle > 0)
        steeringWheelAngle -= steeringWheelResetPosSpeed;
    else
        steeringWheelAngle += steeringWheelResetPosSpeed;
    TurnImage();
}

float Steering::GetSteeringWheelInput() const {
    // With the maximum at 270, an angle of 100 gives 37.04, which is rounded to 37 and returned as
    // 0.37.
    const float r = steeringWheelAngle / steeringWheelMaximumsteerAngle * 100;
    return RoundHalfToEven(r) / 100;
}

float Steering::DirectionAngle(Vec2 position) const {
    const Vec2 d = position - steeringWheelCenter;
    const float length = d.Length();
    // A point on the centre has no direction, and its length would divide by zero.
    if (length < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);  // dot with (0, 1)
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void Steering::TurnImage() {
    // Interface rotations count anticlockwise: a positive angle shows clockwise.
    if (SceneObject* wheel = steeringWheelObject.get())
        wheel->SetRotation(Quat::Euler(0, 0, -steeringWheelAngle));
}

void Steering::PressedDown(PointerEventData& event) {
    event.Use();
    steeringWheelPressed = true;
    steeringWheelTouchPos = event.position;
    // Grabbing the wheel anywhere does not turn it.
    steeringWheelTempAngle = DirectionAngle(steeringWheelTouchPos);
}

void Steering::Dragged(PointerEventData& event) {
    event.Use();
    steeringWheelTouchPos = event.position;
}

void Steering::DragEnded(PointerEventData& /*event*/) {
    steeringWheelPressed = false;
}

void Steering::Reflect(TypeBuilder<Steering>& t) {
    t.field("input", &Steering::input);
    t.field("steeringWheelAngle", &Steering::steeringWheelAngle);
    t.field("steeringWheelMaximumsteerAngle", &Steering::steeringWheelMaximumsteerAngle);
    t.field("steeringWheelResetPosSpeed", &Steering::steeringWheelResetPosSpeed);
    t.field("steeringWheelCenterDeadZoneRadius", &Steering::steeringWheelCenterDeadZoneRadius);
    t.method("SteeringWheelControlling", &Steering::SteeringWheelControlling);
}

}  // namespace parkade

#pragma once
// The package's on-screen steering wheel: dragged round its centre by a pointer, it turns up to
// maximumSteeringAngle either way and springs back to centre when let go. Its input() is -1
// (full left, turned anticlockwise) to 1 (full right). The wheel image turns with it about its
// rectangle's pivot.
#include "engine/ui/pointer_event.h"

namespace parkade {

class SteeringWheelControl final : public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "SteeringWheelControl";

    float maximumSteeringAngle = 270;  // degrees of wheel turn for full lock
    float resetSpeed = 540;            // degrees per second back to centre when let go

    float input() const;
    float angle() const { return angle_; }
    bool held() const { return pointer_ >= 0; }

    // Pointer handling in screen pixels (y up), also for code and tests. The centre is the
    // wheel's own rectangle on screen when it has one, else `center`.
    void Grab(int pointerId, Vec2 screen);
    void DragTo(int pointerId, Vec2 screen);
    void Release(int pointerId);
    Vec2 center{0, 0};

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
    void Frame() override;
    void Disabled() override;
    static void Reflect(TypeBuilder<SteeringWheelControl>& t);

private:
    Vec2 Center() const;
    void ShowAngle();
    float angle_ = 0;      // degrees, positive clockwise (steering right)
    float lastPolar_ = 0;  // pointer's direction from the centre at the last event, degrees
    int pointer_ = -1;
};

}  // namespace parkade

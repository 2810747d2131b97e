#pragma once
// The game's own on-screen steering wheel: a round interface image turned by one finger. While
// held it follows the finger's change of direction around its centre, up to
// steeringWheelMaximumsteerAngle either way; let go, it springs back a fixed step per frame.
// Every frame it turns its image to the angle and publishes `input`, -1..1 in steps of 0.01.
//
// Needs an Image and an EventTrigger on its own object, on an interface laid out in screen
// pixels (the centre and the finger are compared directly). The pointer handlers are appended
// to the trigger on the first frame; they only record the finger, the frame step turns the
// wheel.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

class Steering : public Component {
public:
    static constexpr std::string_view kTypeName = "Steering";

    float input = 0;               // -1..1, two decimals; 0 once disabled
    float steeringWheelAngle = 0;  // degrees, positive clockwise (steer right)
    float steeringWheelMaximumsteerAngle = 270;
    float steeringWheelResetPosSpeed = 20;        // degrees per frame, not per second
    float steeringWheelCenterDeadZoneRadius = 5;  // pixels

    float GetSteeringWheelInput() const;
    bool isSteeringWheelPressed() const { return steeringWheelPressed; }
    void SteeringWheelControlling();

    void Created() override;
    void Frame() override;
    void Disabled() override;
    static void Reflect(TypeBuilder<Steering>& t);

private:
    void SteeringWheelInit();
    void SteeringWheelEventsInit();
    void TakeCenter();
    // Unsigned angle, 0..180 degrees, between screen up and the centre-to-point direction.
    float DirectionAngle(Vec2 position) const;
    void TurnImage();
    void PressedDown(PointerEventData& event);
    void Dragged(PointerEventData& event);
    void DragEnded(PointerEventData& event);

    Ref<SceneObject> steeringWheelObject;
    Ref<Image> steeringWheelTexture;
    Ref<RectTransform> steeringWheelRect;  // empty until initialized
    float steeringWheelTempAngle = 0;
    float steeringWheelNewAngle = 0;
    bool steeringWheelPressed = false;
    Vec2 steeringWheelCenter;
    ScreenRect steeringWheelScreenRect;  // where the centre was taken
    Vec2 steeringWheelTouchPos;
    Ref<EventTrigger> eventTrigger;
};

}  // namespace parkade

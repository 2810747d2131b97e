#pragma once
// Makes the game's own wheel the one the player turns in the steering-wheel scheme: every
// frame the wheel's `input` turns the package's wheel control, which the car reads through the
// mobile-button holder. The package's wheel sits on an object that pointers never hit; the
// link holds it the way a finger would (the control's code-side pointer calls), so it shows
// exactly the game wheel's input and never springs back on its own.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/controls/steering.h"
#include "packages/vehicle/steering_wheel_control.h"

namespace parkade {

class WheelLink : public Component {
public:
    static constexpr std::string_view kTypeName = "WheelLink";
    // No real pointer has this id (the mouse is 0, touches count from 1).
    static constexpr int kLinkPointer = 1 << 20;

    Ref<Steering> steering;
    Ref<SteeringWheelControl> wheel;

    void AfterFrame() override;  // after the wheel's frame step published its input
    void Disabled() override;
    static void Reflect(TypeBuilder<WheelLink>& t);

private:
    Vec2 Hub(const SteeringWheelControl& w) const;
    float polar_ = 90;  // the held point's direction from the hub, degrees anticlockwise
};

}  // namespace parkade

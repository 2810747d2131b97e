#pragma once
// The on-screen wheel shows what the car's front wheels are doing while no finger turns it: a
// player steering with keys, a controller or the tilt sees it turn, and it comes back to centre
// with the car. While the wheel is held, or still springing back, it shows its own angle.
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/controls/steering.h"

namespace parkade {

class WheelFollowsCar : public Component {
public:
    static constexpr std::string_view kTypeName = "WheelFollowsCar";

    Ref<Steering> steering;

    void AfterFrame() override;  // after the wheel's frame step turned its image
    static void Reflect(TypeBuilder<WheelFollowsCar>& t);
};

}  // namespace parkade

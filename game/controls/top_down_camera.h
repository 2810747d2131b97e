#pragma once
// The parking view: looks straight down from `height` above a point `ahead` of the car, turned
// with the car so that its nose points up the screen. The position follows over smoothTime and the
// heading swings round at headingDamping per second; switched on, it starts right over the car. The
// car is `target`, else the player's car of the controller settings.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class TopDownCamera : public Component {
public:
    static constexpr std::string_view kTypeName = "TopDownCamera";

    Ref<SceneObject> target;
    float height = 16;         // m above the car's origin
    float ahead = 2;           // m in front of the car, so it sits below the screen's centre
    float smoothTime = 0.15f;  // s
    float headingDamping = 3;  // per s

    void Enabled() override;
    void AfterFrame() override;
    static void Reflect(TypeBuilder<TopDownCamera>& t);

private:
    SceneObject* Car() const;
    bool snap_ = true;
    float yaw_ = 0;  // degrees about +y; 0 has the car's +z up the screen
    Vec3 smoothed_, velocity_;
};

}  // namespace parkade

#pragma once
// An orbiting camera: circles TargetLookAt without end at a fixed elevation angle (`height`,
// degrees) and Distance, `speed` degrees per second, always looking at it. The position is
// smoothed per axis (x and z over X_Smooth, y over Y_Smooth), so it follows a moving target
// and, when it starts, sweeps in from the world origin. Runs after every frame's updates, so
// it sees the target where they left it. Without a target it does nothing, and the orbit
// continues from its angle once one is set.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class CameraRotate : public Component {
public:
    static constexpr std::string_view kTypeName = "CameraRotate";

    Ref<SceneObject> TargetLookAt;
    float Distance = 20;
    float X_Smooth = 0.05f;
    float Y_Smooth = 0.1f;
    float height = 35;  // elevation angle above the target's horizontal plane, degrees
    float speed = 80;   // degrees per second; negative circles the other way

    // This frame's orbit angle (never wrapped) and orbit point, for the automation driver
    // and tests.
    float orbitAngle() const { return rotX; }
    Vec3 orbitPoint() const { return desiredPosition; }

    void AfterFrame() override;
    static void Reflect(TypeBuilder<CameraRotate>& t);

private:
    Vec3 CalculatePosition(float rotationX, float rotationY, float distance) const;
    void UpdatePosition();

    float rotX = 0;
    Vec3 desiredPosition;
    float velX = 0, velY = 0, velZ = 0;
    Vec3 position;  // smoothed; starts at the world origin, not where the camera stands
};

}  // namespace parkade

#pragma once
// A car built as the game's prefabs build one: a body collider on a child, four wheel meshes,
// the controller. Shared by the vehicle tests and the physics benchmark.
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "packages/vehicle/car_controller.h"

namespace parkade::test {

// Height of the car's origin above the road with the wheels resting on it.
inline constexpr float kTestCarRideHeight = 0.69f;

// The car standing on a road at height `at.y`, facing +z.
inline CarController& BuildTestCar(Scene& s, Vec3 at, std::string name = "Car") {
    SceneObject& o = s.CreateObject(std::move(name));
    o.SetTag("Player");
    o.SetPosition(at + Vec3{0, kTestCarRideHeight, 0});
    o.AddComponent<RigidBody>();
    SceneObject& shell = o.AddChild("Body Collider");
    shell.SetLocalPosition({0, 0.15f, 0});
    shell.AddComponent<BoxCollider>().SetSize({1.8f, 0.9f, 4.2f});
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const Vec3 centres[] = {{-0.78f, -0.35f, 1.3f},
                            {0.78f, -0.35f, 1.3f},
                            {-0.78f, -0.35f, -1.3f},
                            {0.78f, -0.35f, -1.3f}};
    Ref<SceneObject> wheels[4];
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = o.AddChild(names[i]);
        w.SetLocalPosition(centres[i]);
        wheels[i] = Ref<SceneObject>(w);
    }
    auto& c = o.AddComponent<CarController>();
    c.frontLeftWheel = wheels[0];
    c.frontRightWheel = wheels[1];
    c.rearLeftWheel = wheels[2];
    c.rearRightWheel = wheels[3];
    return c;
}

}  // namespace parkade::test

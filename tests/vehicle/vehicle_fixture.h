#pragma once
// A flat test track with one car built like the game's: body collider, four wheel meshes as
// children, the controller. One fixed step (0.02 s) per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/controller_settings.h"
#include "tests/vehicle/test_car.h"

namespace parkade::test {

struct VehicleFixture : ::testing::Test {
    static constexpr double kStep = 0.02;
    static constexpr float kRideHeight = kTestCarRideHeight;
    Runtime rt;
    CarController* car = nullptr;

    VehicleFixture() { rt.SetFixedDeltaTime(static_cast<float>(kStep)); }

    static SceneObject& Road(Scene& s, Vec3 size = {400, 1, 400}) {
        SceneObject& g = s.CreateObject("Road");
        g.SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize(size);
        return g;
    }
    static CarController& MakeCar(Scene& s, Vec3 at, std::string name = "Car") {
        return BuildTestCar(s, at, std::move(name));
    }
    Scene& Load(std::function<void(Scene&)> build) {
        rt.scenes().Add("Track", BuiltScene(std::move(build)));
        EXPECT_TRUE(rt.LoadSceneNow("Track"));
        return *rt.activeScene();
    }
    // Road plus the car at the origin, facing +z.
    void LoadFlat(std::function<void(Scene&)> more = {}) {
        Load([&](Scene& s) {
            Road(s);
            car = &MakeCar(s, {0, 0, 0});
            if (more) more(s);
        });
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(kStep);
    }
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }
    // Runs until `done` or the time runs out; false on time-out.
    bool Until(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
    // A plain speed loop along the car's own axis, like the autopilot's: drives to `targetZ`
    // (world z, the car facing +z) through the gears and stops there. Returns the error.
    float ParkAt(float targetZ, double maxSeconds = 40) {
        int still = 0;
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            float d = targetZ - Pos().z;
            float v = car->speed() / 3.6f;
            float want = std::fabs(d) < 0.01f ? 0.0f : std::clamp(0.9f * d, -2.5f, 2.5f);
            if (want != 0) car->SetGear(want < 0 ? CarController::kReverse : CarController::kDrive);
            float err = (want - v) * (want < 0 ? -1.0f : 1.0f);
            if (want == 0)
                car->SetOverrideInput(0, 1, 0);
            else
                car->SetOverrideInput(std::clamp(err * 0.6f, 0.0f, 1.0f),
                                      std::clamp(-err * 0.6f, 0.0f, 1.0f), 0);
            Steps(1);
            still = (want == 0 && std::fabs(v) < 0.01f) ? still + 1 : 0;
            if (still > 25) break;
        }
        return targetZ - Pos().z;
    }
    SceneObject& Obj() { return car->object(); }
    Vec3 Pos() { return car->object().position(); }
    float Upright() { return car->object().up().y; }  // 1 level, 0 on its side
    RigidBody& Body() { return *car->body(); }
};

}  // namespace parkade::test

// Physics cost in a level-sized world: one fixed step with a driven car among 300 static
// colliders and 20 triggers, and a whole 60-second drive run headless as fast as it goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "packages/vehicle/car_controller.h"
#include "tests/vehicle/test_car.h"

using namespace parkade;

namespace {

// 300 static colliders (the road and props in rows) and 20 trigger volumes over a 240 m
// square, the car in the middle.
CarController* BuildLevel(Scene& s) {
    SceneObject& road = s.CreateObject("Road");
    road.SetPosition({0, -0.5f, 0});
    road.AddComponent<BoxCollider>().SetSize({240, 1, 240});
    // Props on a grid round a clear ring where the car circles.
    int placed = 0;
    for (int cell = 0; placed < 299; ++cell) {
        float x = -115.0f + 10.0f * float(cell % 24), z = -115.0f + 10.0f * float(cell / 24);
        if (std::fabs(x) < 35 && std::fabs(z) < 35) continue;
        SceneObject& prop = s.CreateObject("Prop" + std::to_string(placed));
        prop.SetPosition({x, 1, z});
        prop.SetRotation(Quat::Euler(0, float(placed * 17 % 90), 0));
        if (placed % 3 == 0)
            prop.AddComponent<CylinderCollider>().SetRadius(0.4f);
        else
            prop.AddComponent<BoxCollider>().SetSize({2, 2, 0.5f + float(placed % 4)});
        ++placed;
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject& t = s.CreateObject("Trigger" + std::to_string(i));
        // Round the ring the car drives, so that it passes through them.
        float a = 6.2832f * float(i) / 20;
        t.SetPosition({12 * std::sin(a), 1.5f, 12 * std::cos(a) - 12});
        auto& box = t.AddComponent<BoxCollider>();
        box.SetSize({6, 3, 6});
        box.SetTrigger(true);
    }
    return &test::BuildTestCar(s, {0, 0, 0});
}

struct Level {
    Runtime rt;
    CarController* car = nullptr;
    explicit Level(float frame) {
        rt.SetFixedDeltaTime(frame);
        rt.scenes().Add("Level", BuiltScene([this](Scene& s) { car = BuildLevel(s); }));
        rt.LoadSceneNow("Level");
        for (int i = 0; i < 50; ++i) rt.RunFrame(frame);  // settled on its wheels
    }
};

void BM_FixedStepLevelWorld(benchmark::State& state) {
    Level level(0.02f);
    // Round and round through the ring of triggers at about 30 km/h.
    // Round the ring of triggers (12 m round (0, -12)), steering to stay on it.
    PhysicsWorld& world = PhysicsWorld::Of(*level.rt.activeScene());
    double inTriggers = 0, steps = 0;
    auto drive = [&] {
        Vec3 p = level.car->object().position() - Vec3{0, 0, -12};
        Vec3 tangent = Vec3{p.z, 0, -p.x}.Normalized();  // clockwise round the centre
        Vec3 f = level.car->object().forward();
        float off = std::sqrt(p.x * p.x + p.z * p.z) - 12;
        float steer =
            std::clamp(2.0f * (f.z * tangent.x - f.x * tangent.z) + 0.3f * off, -1.f, 1.f);
        level.car->SetOverrideInput(level.car->speed() < 30 ? 0.5f : 0.0f, 0, steer);
        inTriggers += world.overlapCount() > 0 ? 1 : 0;
        steps += 1;
        level.rt.RunFrame(0.02);  // one frame = exactly one fixed step
    };
    for (int i = 0; i < 250; ++i) drive();
    for (auto _ : state) drive();
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["in_triggers"] = inTriggers / steps;
    state.counters["km/h"] = level.car->speed();
}
BENCHMARK(BM_FixedStepLevelWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_SixtySecondDriveHeadless(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level(0.02f);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        // Full throttle, then weave and brake: 60 s of 1/60 s frames.
        for (int f = 0; f < 3600; ++f) {
            float t = float(f) / 60.0f;
            level.car->SetOverrideInput(t < 50 ? 0.7f : 0.0f, t < 50 ? 0.0f : 1.0f,
                                        0.5f * std::sin(t * 0.7f));
            level.rt.RunFrame(1.0 / 60.0);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += 60;
    }
    state.counters["x_realtime"] = simulated / wall;
}
BENCHMARK(BM_SixtySecondDriveHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

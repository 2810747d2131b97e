// Driving in the real "Game Play" scene as the window draws it: 60 frames a second against 50
// physics steps, the render system asking the physics world where the bodies are drawn. The car
// and its chase view must move every frame, evenly, and together, while the transforms the
// scripts see still move in steps. Also the car's sounds from the vehicle prefabs, and the
// static mesh colliders the host gives their meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/interpolated_drawing.h"
#include "engine/core/built_scene.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render_backend/null_renderer.h"
#include "engine/sound/audio_source.h"
#include "game/level/car.h"
#include "packages/vehicle/car_audio.h"
#include "packages/vehicle/car_controller.h"
#include "tests/drawing/drawn_game_play_fixture.h"

namespace parkade {
namespace {

struct DrivingViewTest : DrawnGamePlayTest {
    CarController& Controller() { return *manager->vehicle->GetComponent<CarController>(); }
    // Where the frame just drawn put the car's body mesh.
    Vec3 DrawnBody() {
        const MeshRenderer* body =
            manager->vehicle->FindChild("Body")->GetComponent<MeshRenderer>();
        const RenderFrame& f = render->BuildFrame();
        size_t item = 0;
        for (const MeshRenderer* r : rt().System<SceneGraphics>()->renderers()) {
            if (r == body) break;
            if (r->meshId) ++item;
        }
        EXPECT_LT(item, f.items.size());
        const Mat4& m = f.items[item].world;
        return {m.m[12], m.m[13], m.m[14]};
    }

    struct Track {
        std::vector<float> drawnStep, plainStep, viewStep;
        std::vector<Vec3> viewFromCar;
    };
    // Accelerates for a second, then records a second of frames.
    Track Drive() {
        Controller().SetOverrideInput(1, 0, 0);
        Run(1.0);
        Track t;
        Vec3 drawn = DrawnBody(), plain = manager->vehicle->position();
        Vec3 view = render->BuildFrame().camera.position;
        for (int i = 0; i < 60; ++i) {
            Frame();
            const Vec3 d = DrawnBody(), p = manager->vehicle->position();
            const Vec3 v = render->BuildFrame().camera.position;
            t.drawnStep.push_back((d - drawn).Length());
            t.plainStep.push_back((p - plain).Length());
            t.viewStep.push_back((v - view).Length());
            t.viewFromCar.push_back(v - d);
            drawn = d;
            plain = p;
            view = v;
        }
        return t;
    }
    // The largest change between one frame's move and the next, as a share of the mean move:
    // near 0 for even motion, 1 when a frame stands still.
    static float Unevenness(const std::vector<float>& steps) {
        float mean = 0, worst = 0;
        for (float s : steps) mean += s / static_cast<float>(steps.size());
        for (size_t i = 1; i < steps.size(); ++i)
            worst = std::max(worst, std::fabs(steps[i] - steps[i - 1]));
        return mean > 0 ? worst / mean : 1;
    }
};

TEST_F(DrivingViewTest, TheCarAndItsChaseViewMoveEvenlyAndTogetherEveryFrame) {
    DrawBodiesBetweenSteps(rt(), *render);
    Open(1, 1);
    Track t = Drive();
    // The transforms move in physics steps: one frame in six has none.
    EXPECT_GT(Unevenness(t.plainStep), 0.9f);
    EXPECT_EQ(*std::min_element(t.plainStep.begin(), t.plainStep.end()), 0);
    // Drawn, the car and the view both move every frame by about the same amount.
    EXPECT_LT(Unevenness(t.drawnStep), 0.05f);
    EXPECT_LT(Unevenness(t.viewStep), 0.03f);  // following the stepped car: about 0.05
    EXPECT_GT(*std::min_element(t.drawnStep.begin(), t.drawnStep.end()), 0.05f);  // 3 m/s and up
    // Where the view is behind the car changes only as smoothly as the car's speed does: its
    // frame-to-frame wobble stays far below a frame's travel (following the stepped car, it
    // reaches 4% of it).
    float mean = 0;
    for (float s : t.drawnStep) mean += s / static_cast<float>(t.drawnStep.size());
    for (size_t i = 2; i < t.viewFromCar.size(); ++i) {
        const Vec3 wobble = t.viewFromCar[i] - t.viewFromCar[i - 1] * 2 + t.viewFromCar[i - 2];
        EXPECT_LT(wobble.Length(), 0.01f * mean) << "frame " << i;
    }
}

TEST_F(DrivingViewTest, WithoutBlendingTheDrawnCarStandsStillOneFrameInSix) {
    Open(1, 1);  // no pose source: drawn where the transforms are
    Track t = Drive();
    EXPECT_GT(Unevenness(t.drawnStep), 0.9f);
    EXPECT_EQ(*std::min_element(t.drawnStep.begin(), t.drawnStep.end()), 0);
}

TEST_F(DrivingViewTest, EveryVehicleSoundsFromItsAudioChildAndTheGameCanSilenceIt) {
    Open(1, 1);
    for (const char* path : kVehicles) {
        SceneObject* audio = Get(path).FindChild(CarController::kAudioChildName);
        ASSERT_NE(audio, nullptr) << path;
        EXPECT_NE(audio->GetComponent<CarAudio>(), nullptr) << path;
    }
    SceneObject& holder = *Controller().audioSources();
    CarAudio& sounds = *holder.GetComponent<CarAudio>();
    Frames(2);
    AudioSource& engine = *sounds.engineSound;
    ASSERT_TRUE(engine.isPlaying());
    const float idle = engine.pitch;
    Controller().SetOverrideInput(1, 0, 0);
    Run(1.5);
    EXPECT_GT(engine.pitch, idle + 0.2f);
    manager->vehicle->GetComponent<Car>()->SoundOff();
    EXPECT_FALSE(engine.isPlaying());
    Frames(10);
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_FALSE(sounds.skidSound->isPlaying());
}

TEST_F(DrivingViewTest, MeshCollidersTakeTheirTrianglesFromTheGamesAssets) {
    rt().scenes().Add("Ramp", BuiltScene([](Scene& s) {
                          SceneObject& ramp = s.CreateObject("Ramp");
                          ramp.SetPosition({0, 0, 0});
                          ramp.AddComponent<MeshCollider>().SetMesh(MeshName{"ramp"});
                      }));
    ASSERT_TRUE(rt().LoadSceneNow("Ramp"));
    rt().RunFrame(kFrame);
    PhysicsWorld& world = PhysicsWorld::Of(*rt().activeScene());
    EXPECT_EQ(world.colliderCount(), 1u);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 20, 0}, {0, -1, 0}, 40, hit, PhysicsLayer::kStatic)) << LogText();
    EXPECT_EQ(hit.object->name(), "Ramp");
    EXPECT_GT(hit.normal.y, 0.5f);
}

}  // namespace
}  // namespace parkade

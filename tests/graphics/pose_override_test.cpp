// Drawing a moving body away from its transform: everything under the body (meshes at any depth,
// lights, a camera riding on it) is drawn moved with it, things elsewhere are not, and the cached
// ancestors follow re-parenting and changes of the list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/art/game_art_library.h"
#include "engine/core/built_scene.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/render_backend/null_renderer.h"

using namespace parkade;

namespace {

void ExpectNear(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << "element " << i;
}

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct PoseOverrideTest : ::testing::Test {
    Runtime rt;
    NullRenderer renderer;
    GameArtLibrary assets;
    RenderSystem* render = nullptr;
    SceneObject *car = nullptr, *body = nullptr, *wheel = nullptr, *road = nullptr;
    SceneObject *lamp = nullptr, *driverView = nullptr;
    std::vector<PoseOverride> list;  // what the physics world would report this frame

    PoseOverrideTest() {
        rt.AddSystem<SceneGraphics>();
        render = &rt.AddSystem<RenderSystem>(
            rt, renderer,
            RenderSystem::Assets{[this](std::string_view n) { return assets.Mesh(n); },
                                 [this](std::string_view n) { return assets.Texture(n); },
                                 [this](std::string_view n) { return assets.Sprite(n); }, {}, {}});
        render->SetPoseOverride([this](std::vector<PoseOverride>& out) {
            out.insert(out.end(), list.begin(), list.end());
        });
        rt.scenes().Add("S", BuiltScene([this](Scene& s) {
                            s.CreateObject("Chase Camera").AddComponent<Camera>();
                            car = &s.CreateObject("Car");
                            car->SetPosition({10, 0.5f, 0});
                            car->SetRotation(Quat::Euler(0, 30, 0));
                            body = &car->AddChild("Body");
                            body->SetLocalPosition({0, 0.35f, 0});
                            Mesh(*body);
                            SceneObject& wheels = car->AddChild("Wheels");
                            wheel = &wheels.AddChild("Front Left");
                            wheel->SetLocalPosition({-0.7f, -0.2f, 1.2f});
                            wheel->SetLocalScale({0.6f, 0.6f, 0.6f});
                            Mesh(*wheel);
                            lamp = &car->AddChild("Head Lights");
                            lamp->SetLocalPosition({0, 0.3f, 2});
                            lamp->AddComponent<Light>().type = LightType::Spot;
                            driverView = &car->AddChild("Driver View");
                            driverView->SetLocalPosition({-0.4f, 1.2f, 0.5f});
                            road = &s.CreateObject("Road");
                            Mesh(*road);
                        }));
        EXPECT_TRUE(rt.LoadSceneNow("S"));
    }
    static void Mesh(SceneObject& o) { o.AddComponent<MeshRenderer>().mesh.name = "wheel"; }

    // The frame's draw items in scene order: body, wheel, road.
    const RenderFrame& Frame() { return render->BuildFrame(); }
    // Where `o` is drawn when its car is drawn at (p, q): the same place relative to the car.
    Mat4 Expected(const SceneObject& o, Vec3 p, Quat q) const {
        return Mat4::TRS(p, q, car->localScale()) * car->localToWorld().Inverse() *
               o.localToWorld();
    }
};

TEST_F(PoseOverrideTest, EverythingUnderAMovedBodyIsDrawnWithItAndNothingElse) {
    const Vec3 p{10.4f, 0.52f, 0.3f};
    const Quat q = Quat::Euler(2, 34, -1);
    list = {{car, p, q}};
    driverView->AddComponent<Camera>().depth = 1;
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 3u);
    ExpectNear(f.items[0].world, Expected(*body, p, q));
    ExpectNear(f.items[1].world, Expected(*wheel, p, q));  // two levels down, scaled
    ExpectNear(f.items[2].world, road->localToWorld());
    ASSERT_EQ(f.lights.size(), 1u);
    ExpectNear(f.lights[0].position, Expected(*lamp, p, q).TransformPoint({}));
    ExpectNear(f.lights[0].direction, q * Vec3::Forward());
    ExpectNear(f.camera.position, Expected(*driverView, p, q).TransformPoint({}));
    // Nothing was moved for real.
    EXPECT_EQ(car->position(), (Vec3{10, 0.5f, 0}));
}

TEST_F(PoseOverrideTest, ABodyDrawnAtItsTransformLeavesItsSubtreeExactlyAsItIs) {
    list = {{car, car->position(), car->rotation()}};  // standing still
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 3u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(f.items[0].world.m[i], body->localToWorld().m[i]);
        EXPECT_EQ(f.items[1].world.m[i], wheel->localToWorld().m[i]);
    }
}

TEST_F(PoseOverrideTest, CachedAncestorsFollowReparentingAndTheList) {
    const Vec3 p{11, 0.5f, 0};
    const Quat q = car->rotation();
    list = {{car, p, q}};
    ExpectNear(Frame().items[0].world, Expected(*body, p, q));

    body->SetParent(nullptr);  // the body shell falls off the car
    ExpectNear(Frame().items[0].world, body->localToWorld());
    body->SetParent(car);
    ExpectNear(Frame().items[0].world, Expected(*body, p, q));

    // A second body listed: the wheel's nearest listed ancestor wins.
    SceneObject& wheels = *car->FindChild("Wheels");
    const Vec3 wp = wheels.position() + Vec3{0, 1, 0};
    list = {{car, p, q}, {&wheels, wp, wheels.rotation()}};
    ExpectNear(Frame().items[1].world, Mat4::Translation({0, 1, 0}) * wheel->localToWorld());
    ExpectNear(Frame().items[0].world, Expected(*body, p, q));

    list.clear();  // no longer moving: drawn at the transforms again
    ExpectNear(Frame().items[0].world, body->localToWorld());
    ExpectNear(Frame().items[1].world, wheel->localToWorld());
}

}  // namespace

// The graphics components as the environment scripts use them: shared materials whose texture a
// script swaps, the scene's sky, night-only lights, and the frame the renderer is given.
#include <gtest/gtest.h>

#include "tests/art/game_art_library.h"
#include "engine/core/built_scene.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/render_backend/null_renderer.h"

using namespace parkade;

namespace {

// The values of SkyNight are what the swap test looks for in the frame: stars of exactly 1 and a
// sun weaker than 0.5.
constexpr const char* kMaterials = R"({"materials": [
  {"name": "Road", "texture": "road_nature", "tiling": [4, 4]},
  {"name": "SkyDay", "texture": "sky_nature", "sky": true},
  {"name": "SkyNight", "texture": "sky_night", "sky": true, "sunIntensity": 0.1, "stars": 1}
]})";

// Sets up a runtime with one loaded scene holding a sun, a camera, a road and a night lamp. The
// materials are loaded before the scene that names them. Googletest constructs a new fixture for
// each test, so a swapped texture or a switched-off object does not carry over.
struct GraphicsFixture : ::testing::Test {
    Runtime rt;
    NullRenderer renderer;
    GameArtLibrary assets;
    SceneGraphics* graphics = nullptr;
    RenderSystem* render = nullptr;
    GraphicsFixture() {
        graphics = &rt.AddSystem<SceneGraphics>();
        std::string err;
        EXPECT_TRUE(graphics->materials().LoadJson(kMaterials, err)) << err;
        render = &rt.AddSystem<RenderSystem>(
            rt, renderer,
            RenderSystem::Assets{[this](std::string_view n) { return assets.Mesh(n); },
                                 [this](std::string_view n) { return assets.Texture(n); },
                                 [this](std::string_view n) { return assets.Sprite(n); }, {}, {}});
        rt.scenes().Add("S", BuiltScene([](Scene& s) {
            auto& env = s.CreateObject("Environment");
            env.AddComponent<RenderSettings>().skybox.name = "SkyDay";
            auto& sun = env.AddComponent<Light>();
            sun.type = LightType::Directional;
            auto& cam = s.CreateObject("Camera");
            cam.AddComponent<Camera>();
            cam.SetPosition({0, 5, -10});
            auto& road = s.CreateObject("Road");
            auto& mr = road.AddComponent<MeshRenderer>();
            mr.mesh.name = "plane";
            mr.material.name = "Road";
            auto& lamp = s.CreateObject("Lamp");
            // The only light besides the sun, so the size of the frame's light list tells whether
            // night lights are on.
            lamp.AddComponent<Light>().nightOnly = true;
        }));
        EXPECT_TRUE(rt.LoadSceneNow("S"));
    }
};

// Road has the scene's only MeshRenderer, hence one item. The directional light is reported as the
// sun and not in the light list, which is why that list can be empty by day.
TEST_F(GraphicsFixture, FrameHoldsCameraItemsSunAndDaySky) {
    const RenderFrame& f = render->BuildFrame();
    EXPECT_TRUE(f.drawScene);
    EXPECT_EQ(f.camera.position, (Vec3{0, 5, -10}));
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_TRUE(f.items[0].mesh);
    EXPECT_TRUE(f.items[0].material);
    EXPECT_TRUE(f.sun.enabled);
    EXPECT_EQ(f.sky.mode, SkyMode::Texture);
    EXPECT_TRUE(f.lights.empty());  // the lamp is for the night
}

TEST_F(GraphicsFixture, SwappingAMaterialTextureAndTheSkyReachesTheNextFrame) {
    // Builds a daytime frame first, so the later one has to pick up the changes after the day
    // state has already been used.
    render->BuildFrame();
    TextureId day = render->Texture("road_nature");
    SetMaterialTexture(rt, MaterialName{"Road"}, TextureName{"road_night"});
    SetSky(rt, MaterialName{"SkyNight"});
    const RenderFrame& f = render->BuildFrame();
    int road = graphics->materials().Find("Road");
    EXPECT_EQ(graphics->materials().Get(road).mainTexture, "road_night");
    EXPECT_NE(render->Texture("road_night"), day);
    EXPECT_EQ(f.sky.stars, 1.0f);
    // Follows from the 0.1 sunIntensity of SkyNight, so the sky material also governs the scene's
    // sun.
    EXPECT_LT(f.sun.intensity, 0.5f);
    EXPECT_EQ(f.lights.size(), 1u);  // night lights come on with the night sky
}

// The objects are deactivated, not removed, and a frame is still built: without an active camera
// it reports drawScene as false. FindRoot's result is used directly, so the names must match those
// given in the fixture.
TEST_F(GraphicsFixture, SwitchedOffObjectsAreNotDrawnAndCameraCanBeAbsent) {
    rt.activeScene()->FindRoot("Road")->SetActive(false);
    rt.activeScene()->FindRoot("Camera")->SetActive(false);
    const RenderFrame& f = render->BuildFrame();
    EXPECT_TRUE(f.items.empty());
    EXPECT_FALSE(f.drawScene);
}

TEST(MaterialLibrary, RejectsMalformedListsWithoutChangingAnything) {
    MaterialLibrary lib;
    std::string err;
    // An unknown key fails the whole list even though the entry has a valid name, and the message
    // must quote that key so a typing mistake can be found.
    EXPECT_FALSE(lib.LoadJson(R"({"materials": [{"name": "A", "colour": [1,0,0]}]})", err));
    EXPECT_NE(err.find("colour"), std::string::npos);
    EXPECT_FALSE(lib.LoadJson("not json", err));
    // Checked after both failures: had entry A been stored before its bad key was noticed, the
    // size would be 1.
    EXPECT_EQ(lib.size(), 0u);
}

}  // namespace

// The real window and GL renderer (run under Xvfb, or SDL's offscreen driver with no display):
// a daylight frame is rendered and its screenshot checked region by region.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <functional>

#include "engine/assets/mesh_builder.h"
#include "engine/platform/sdl_window.h"
#include "engine/render_backend/camera_math.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/render_backend/quality.h"
#include "tests/gl_support/test_window.h"
#include "test_scene.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace parkade {
namespace {

using namespace testscene;

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class GlWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The ES registration of this test checks the phone's shader path on the desktop.
        const bool es = std::getenv("PARKADE_TEST_GLES") != nullptr;
        TestWindow opened;
        ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, 960, 540, es));
        window = std::move(opened.window);
        renderer = std::move(opened.renderer);
        ASSERT_EQ(window->GlEs(), es);
        std::printf("%s\nrenderer: %s\n", window->Describe().c_str(),
                    renderer->Description().c_str());
        scene = Register(*renderer);
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(renderer);
        w = window->DrawableWidth();
        h = window->DrawableHeight();
    }

    ImageData RenderShot(const RenderFrame& f, const char* name) {
        renderer->Render(f);
        window->SwapBuffers();
        ImageData shot = renderer->Screenshot();
        // Kept for looking at when asked: PARKADE_SCREENSHOT_DIR=/some/folder.
        if (const char* dir = std::getenv("PARKADE_SCREENSHOT_DIR")) {
            std::string path = std::string(dir) + "/" + name + ".png";
            stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.rgba.data(),
                           shot.width * 4);
        }
        return shot;
    }
    // No scene, a black background.
    RenderFrame InterfaceOnlyFrame() const {
        RenderFrame f;
        f.width = w;
        f.height = h;
        f.drawScene = false;
        f.camera.clearColor = {0, 0, 0, 1};
        return f;
    }
    // Screen coordinates y up, like the interface.
    static Rgb At(const ImageData& img, int x, int yUp) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height - 1 - yUp) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    static inline std::unique_ptr<SdlWindow> window;
    static inline std::unique_ptr<Renderer> renderer;
    static inline Scene scene;
    int w = 0, h = 0;
};

TEST_F(GlWindowTest, DaylightFrameHasSkyGroundVehiclePanelAndText) {
    renderer->SetQuality(3);
    RenderFrame f = Frame(scene, w, h);
    ImageData shot = RenderShot(f, "daylight");
    ASSERT_EQ(shot.width, w);
    ASSERT_EQ(shot.height, h);
    EXPECT_EQ(renderer->Quality(), 3);
    EXPECT_EQ(renderer->LastStats().invalid, 0);
    EXPECT_EQ(renderer->LastStats().shadowCasters, 2) << "body and marker; glass casts none";

    // Sky at the top: blue over red.
    for (int x : {w / 10, w / 2, w * 9 / 10}) {
        Rgb sky = At(shot, x, h - 3);
        EXPECT_GT(sky.b, sky.r + 30) << "x " << x;
    }
    // Ground in the lower middle (right of the panel): grey-green, not sky blue.
    Rgb ground = At(shot, w * 3 / 4, h / 6);
    EXPECT_LT(std::abs(ground.r - ground.g), 40);
    EXPECT_LT(ground.b, ground.g + 10);
    // The vehicle in the middle: red.
    int red = 0;
    for (int y = h * 7 / 20; y < h * 3 / 5; ++y)
        for (int x = w * 7 / 20; x < w * 4 / 5; ++x) {
            Rgb c = At(shot, x, y);
            red += c.r > c.g + 80 && c.r > c.b + 80;
        }
    EXPECT_GT(red, 3000);
    // The green marker stands to the camera's right (+x): the image is not mirrored.
    int greenLeft = 0, greenRight = 0;
    for (int y = h / 4; y < h * 3 / 4; y += 4)
        for (int x = 0; x < w; x += 4) {
            Rgb c = At(shot, x, y);
            if (c.g > c.r + 50 && c.g > c.b + 40) (x < w / 2 ? greenLeft : greenRight)++;
        }
    EXPECT_GT(greenRight, 20);
    EXPECT_EQ(greenLeft, 0);

    // Panel colour where there is no text (inside the frame border, right of the text).
    Rgb panel = At(shot, static_cast<int>(kPanel.x + kPanel.width - 15),
                   static_cast<int>(kPanel.y + kPanel.height / 2));
    EXPECT_NEAR(panel.r, kPanelColor.r * 255, 6);
    EXPECT_NEAR(panel.g, kPanelColor.g * 255, 6);
    EXPECT_NEAR(panel.b, kPanelColor.b * 255, 6);
    // White text pixels inside the text rect, none on the panel outside it.
    int inside = 0, outside = 0;
    for (int y = static_cast<int>(kPanel.y) + 10; y < kPanel.y + kPanel.height - 10; ++y)
        for (int x = static_cast<int>(kPanel.x) + 10; x < kPanel.x + kPanel.width - 10; ++x) {
            if (At(shot, x, y).Sum() < 600) continue;
            (kText.Contains({static_cast<float>(x), static_cast<float>(y)}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 800);
    EXPECT_EQ(outside, 0);
    // Half-filled bar: yellow at its left quarter, panel colour at its right quarter.
    Rgb barLeft = At(shot, 70 + 115, 58), barRight = At(shot, 70 + 345, 58);
    EXPECT_GT(barLeft.r, 200);
    EXPECT_LT(barRight.r, 60);
}

TEST_F(GlWindowTest, TheVehicleCastsAShadowOnTheGround) {
    renderer->SetQuality(2);
    RenderFrame f = Frame(scene, w, h);
    f.ui.clear();
    f.fog.mode = FogMode::Off;
    f.sun.direction = {0.55f, -1.0f, 0.35f};
    f.camera.position = {0, 15, 0.01f};  // straight down on the vehicle
    f.camera.rotation = Quat::Euler(90, 0, 0);
    ImageData lit = RenderShot(f, "shadow-top");
    f.items[1].castsShadow = f.items[2].castsShadow = false;
    ImageData unlit = RenderShot(f, "shadow-none");
    // The sun travels towards +x (and a little +z), so the car's shadow falls to its right on
    // screen (looking down, screen right is +x).
    int darker = 0, darkerElsewhere = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            if (At(lit, x, y).Sum() + 40 >= At(unlit, x, y).Sum()) continue;
            (x >= w / 2 ? darker : darkerElsewhere)++;
        }
    EXPECT_GT(darker, 300);
    EXPECT_LT(darkerElsewhere, darker / 10);
}

TEST_F(GlWindowTest, EveryQualityLevelRendersAndBothWindingsFaceTheCamera) {
    MeshId cw = renderer->RegisterMesh(Box(Color::White(), true));
    MeshId ccw = renderer->RegisterMesh(Box(Color::White(), false));
    for (int level = 0; level < static_cast<int>(QualityLevels().size()); ++level) {
        renderer->SetQuality(level);
        for (MeshId mesh : {cw, ccw}) {
            RenderFrame f = Frame(scene, w, h);
            f.ui.clear();
            f.items.resize(1);
            f.items.push_back({mesh, scene.vehicle, Mat4::TRS({0, 0, 0}, Quat::Identity(), {3, 3, 3}), true});
            ImageData shot = RenderShot(f, "winding");
            EXPECT_EQ(renderer->Quality(), level);
            // A sunlit face, not the ambient-only inside of the box.
            Rgb c = At(shot, w / 2, h / 2);
            EXPECT_GT(c.r, 110) << "level " << level << ": front faces culled?";
            EXPECT_GT(c.r, c.g + 60) << "level " << level;
        }
    }
}

// Every level smooths polygon edges (a post-process pass, a lower render scale filtered up, or
// multisampling): along the slanted top of a red box against black, the topmost lit pixel of
// many columns is only partly red. Drawn at full scale with no smoothing, every one is all red.
TEST_F(GlWindowTest, EveryQualityLevelSmoothsTheEdgesOfPolygons) {
    for (int level = 0; level < static_cast<int>(QualityLevels().size()); ++level) {
        SCOPED_TRACE(QualityAt(level).name);
        renderer->SetQuality(level);
        RenderFrame f = Frame(scene, w, h);
        f.ui.clear();
        f.items.clear();
        f.camera.clearToSky = false;
        f.camera.clearColor = {0, 0, 0, 1};
        f.fog.mode = FogMode::Off;
        f.sun.shadows = false;
        f.items.push_back({scene.box, scene.vehicle,
                           Mat4::TRS({0, 1, 4}, Quat::Euler(0, 0, 12), {6, 2, 2}), false});
        ImageData shot = RenderShot(f, "edges");
        int columns = 0, partial = 0;
        for (int x = w / 2 - 120; x < w / 2 + 120; ++x) {
            int top = h - 1;
            while (top > 3 && At(shot, x, top).r <= 20) --top;
            if (top <= 3) continue;
            ++columns;
            partial += At(shot, x, top).r < 0.75f * At(shot, x, top - 3).r;
        }
        EXPECT_GT(columns, 200);
        EXPECT_GT(partial, columns / 3) << partial << " of " << columns;
    }
}

TEST_F(GlWindowTest, NightFrameIsDarkButHeadlightsLightTheGround) {
    renderer->SetQuality(2);
    RenderFrame f = Frame(scene, w, h);
    f.ui.clear();
    f.sun.intensity = 0.08f;
    f.sun.color = {0.6f, 0.7f, 1, 1};
    f.ambient.sky = {0.06f, 0.07f, 0.12f, 1};
    f.ambient.ground = {0.03f, 0.03f, 0.04f, 1};
    f.fog.color = {0.03f, 0.04f, 0.08f, 1};
    f.sky.zenith = {0.01f, 0.02f, 0.06f, 1};
    f.sky.horizon = {0.06f, 0.08f, 0.16f, 1};
    f.sky.stars = 1;
    f.sky.sunSize = 0;
    ImageData dark = RenderShot(f, "night-dark");
    for (float side : {-0.7f, 0.7f}) {
        LocalLightData head;
        head.kind = LightKind::Spot;
        head.position = Quat::Euler(0, 20, 0).Rotate({side, 0.7f, 2.1f});
        head.direction = Quat::Euler(0, 20, 0).Rotate(Vec3{0, -0.25f, 1}.Normalized());
        head.color = {1, 0.95f, 0.8f, 1};
        head.intensity = 3;
        head.range = 25;
        head.spotAngleDegrees = 50;
        f.lights.push_back(head);
    }
    LocalLightData lamp;
    lamp.position = {-4, 3, 6};
    lamp.color = {1, 0.7f, 0.35f, 1};
    lamp.intensity = 2;
    lamp.range = 8;
    f.lights.push_back(lamp);
    LocalLightData behind = lamp;  // its reach ends well behind the camera: left out
    behind.position = f.camera.position - f.camera.rotation.Rotate(Vec3::Forward()) * 50;
    f.lights.push_back(behind);
    ImageData lit = RenderShot(f, "night-headlights");
    EXPECT_EQ(renderer->LastStats().localLights, 3);

    long darkSum = 0, litSum = 0;
    for (size_t i = 0; i < dark.rgba.size(); i += 4) darkSum += dark.rgba[i] + dark.rgba[i + 1];
    for (size_t i = 0; i < lit.rgba.size(); i += 4) litSum += lit.rgba[i] + lit.rgba[i + 1];
    EXPECT_LT(darkSum / (w * h), 60) << "night reads as night";
    EXPECT_GT(litSum, darkSum + darkSum / 5) << "the lights add visible light";
}

// Lamps along the ground, each lighting only its own part of it: every lamp's pool still shows
// (none left out of the part of the screen it falls in), and once a frame has compiled what its
// lights need, a headlight turning onto another object compiles nothing more.
TEST_F(GlWindowTest, EveryLampLightsItsPoolAndLaterFramesCompileNothing) {
    renderer->SetQuality(0);
    RenderFrame f = Frame(scene, w, h);
    f.ui.clear();
    f.sun.intensity = 0.05f;
    f.ambient.intensity = 0.2f;
    f.fog.mode = FogMode::Off;
    f.camera.clearToSky = false;
    ImageData dark = RenderShot(f, "lamps-dark");
    std::vector<Vec3> pools;
    for (int i = 0; i < 6; ++i) {
        LocalLightData lamp;
        lamp.position = {i % 2 ? -3.0f : 3.0f, 3, 2.0f + 6.0f * static_cast<float>(i)};
        lamp.color = {1, 0.8f, 0.5f, 1};
        lamp.intensity = 2.5f;
        lamp.range = 6;
        f.lights.push_back(lamp);
        pools.push_back({lamp.position.x, 0, lamp.position.z});
    }
    LocalLightData head;
    head.kind = LightKind::Spot;
    head.position = {0, 3, -6};
    head.direction = {0, 1, 0};  // up, for now: it lights nothing
    head.intensity = 3;
    head.range = 20;
    head.spotAngleDegrees = 40;
    f.lights.push_back(head);
    ImageData lit = RenderShot(f, "lamps-lit");
    EXPECT_GT(renderer->LastStats().programsBuilt, 0);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 viewProj = ProjectionMatrix(f.camera, aspect) * ViewMatrix(f.camera);
    // How much brighter than in the dark frame a point of the ground is in `shot`.
    auto gain = [&](const ImageData& shot, Vec3 p) {
        Vec4 c = viewProj * Vec4{p.x, p.y, p.z, 1};
        const int x = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * static_cast<float>(w));
        const int y = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * static_cast<float>(h));
        EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        return x >= 0 && x < w && y >= 0 && y < h ? At(shot, x, y).Sum() - At(dark, x, y).Sum()
                                                   : 0;
    };
    for (size_t i = 0; i < pools.size(); ++i) EXPECT_GT(gain(lit, pools[i]), 60) << "lamp " << i;
    // The headlight swings down onto the vehicle and the lamps dim: new mixes of lights on
    // objects (the spot alone among them), drawn with what the first frame built.
    f.lights.back().position = {2.2f, 1.5f, -4};
    f.lights.back().direction = Vec3{0, -0.2f, 1}.Normalized();
    for (size_t i = 0; i + 1 < f.lights.size(); ++i) f.lights[i].intensity = 0;
    ImageData swung = RenderShot(f, "lamps-swung");
    EXPECT_EQ(renderer->LastStats().programsBuilt, 0);
    EXPECT_GT(gain(swung, {2.2f, 0, -1.2f}), 60) << "the headlight lights the ground ahead";
}

TEST_F(GlWindowTest, SkyTextureRowsRunFromZenithToNadir) {
    ImageData sky;
    sky.name = "sky";
    sky.width = 4;
    sky.height = 64;
    sky.rgba.resize(4 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &sky.rgba[(y * 4 + x) * 4];
            p[0] = 0;
            p[1] = y < 32 ? 0 : 255;   // lower half green
            p[2] = y < 32 ? 255 : 0;   // upper half blue
            p[3] = 255;
        }
    RenderFrame f = Frame(scene, w, h);
    f.ui.clear();
    f.items.clear();
    f.fog.mode = FogMode::Off;
    f.sky.mode = SkyMode::Texture;
    f.sky.texture = renderer->RegisterTexture(sky);
    f.sky.sunSize = 0;
    f.camera.rotation = Quat::Identity();  // level: horizon across the middle
    ImageData shot = RenderShot(f, "sky-texture");
    Rgb top = At(shot, w / 2, h - 10), bottom = At(shot, w / 2, 10);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.g, 60);
    EXPECT_GT(bottom.g, 200);
    EXPECT_LT(bottom.b, 60);
}

TEST_F(GlWindowTest, InterfaceOnlyFramesAndScreenshotsBeforeSwapMatchAfter) {
    RenderFrame f = InterfaceOnlyFrame();
    UiQuad q;
    q.rect = {100, 100, 200, 100};
    q.tint = {0, 1, 0, 1};
    q.rotationDegrees = 90;  // 100 wide, 200 tall about its centre (200, 150)
    f.ui.emplace_back(std::in_place_type<UiQuad>, q);
    UiQuad clipped;
    clipped.rect = {500, 100, 200, 200};
    clipped.tint = {1, 0, 0, 1};
    clipped.clip = true;
    clipped.clipRect = {500, 100, 100, 100};
    f.ui.emplace_back(std::in_place_type<UiQuad>, clipped);
    ImageData shot = RenderShot(f, "interface-only");
    EXPECT_EQ(At(shot, 200, 240).g, 255) << "rotated quad reaches up";
    EXPECT_EQ(At(shot, 110, 150).g, 0) << "and no longer spans its old width";
    EXPECT_EQ(At(shot, 550, 150).r, 255);
    EXPECT_EQ(At(shot, 650, 150).r, 0) << "clipped away";
    EXPECT_EQ(At(shot, 550, 250).r, 0) << "clipped away";
    EXPECT_EQ(shot.rgba[3], 255) << "screenshots are opaque";
}

// White art is kept as its coverage alone; drawn, it must look as it would in full colour.
TEST_F(GlWindowTest, WhiteArtKeptAsCoverageDrawsLikeTheSameArtInColour) {
    auto art = [](uint8_t r, uint8_t g, uint8_t b) {
        ImageData img{"coverage", 16, 16, {}, {}, false};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t a = x < 8 ? 255 : (y < 8 ? 128 : 0);
                img.rgba.insert(img.rgba.end(), {r, g, b, a});
            }
        return img;
    };
    TextureId white = renderer->RegisterTexture(art(255, 255, 255));
    TextureId almost = renderer->RegisterTexture(art(255, 255, 254));  // kept in full colour
    ASSERT_TRUE(white && almost);
    RenderFrame f = InterfaceOnlyFrame();
    for (auto [tex, x] : {std::pair{white, 100.0f}, std::pair{almost, 400.0f}}) {
        UiQuad q;
        q.rect = {x, 100, 160, 160};  // the sprite ten times over: each quarter 80 px
        q.texture = tex;
        q.tint = {1, 0.5f, 0, 1};
        f.ui.emplace_back(std::in_place_type<UiQuad>, q);
    }
    ImageData shot = RenderShot(f, "coverage-art");
    for (auto [x, y] : {std::pair{40, 40}, std::pair{120, 40}, std::pair{120, 120}}) {
        Rgb a = At(shot, 100 + x, 100 + y), b = At(shot, 400 + x, 100 + y);
        EXPECT_NEAR(a.r, b.r, 1) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 1) << x << "," << y;
        EXPECT_EQ(a.b, 0) << x << "," << y;
    }
    Rgb solid = At(shot, 140, 140), half = At(shot, 220, 220), clear = At(shot, 220, 140);
    EXPECT_EQ(solid.r, 255);
    EXPECT_NEAR(solid.g, 128, 2);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(clear.Sum(), 0);
}

TEST_F(GlWindowTest, AnUnchangedInterfaceIsKeptOverANewSceneAndAChangedOneIsRedrawn) {
    RenderFrame f = InterfaceOnlyFrame();
    UiQuad under;  // stays put; the moving quad ends up half over it
    under.rect = {420, 100, 160, 100};
    under.tint = {1, 0, 0, 0.5f};
    f.ui.emplace_back(std::in_place_type<UiQuad>, under);
    UiQuad q;
    q.rect = {100, 100, 100, 100};
    q.tint = {0, 1, 0, 0.5f};
    f.ui.emplace_back(std::in_place_type<UiQuad>, q);
    ImageData first = RenderShot(f, "interface-kept-1");
    EXPECT_NEAR(At(first, 150, 150).g, 128, 2);

    f.camera.clearColor = {0, 0, 1, 1};  // same list: the layer is reused over the new background
    ImageData second = RenderShot(f, "interface-kept-2");
    EXPECT_NEAR(At(second, 150, 150).g, 128, 2);
    EXPECT_NEAR(At(second, 150, 150).b, 128, 2) << "half-covered background shows through";
    EXPECT_EQ(At(second, 300, 150).b, 255);

    std::get<UiQuad>(f.ui[1]).rect.x = 360;  // only the moved quad's old and new places redraw
    ImageData third = RenderShot(f, "interface-kept-3");
    EXPECT_EQ(At(third, 150, 150).g, 0) << "the moved quad left its old place";
    EXPECT_NEAR(At(third, 380, 150).g, 128, 2);
    Rgb over = At(third, 440, 150);
    EXPECT_NEAR(over.r, 64, 2) << "the quad under it is drawn first, as in a full redraw";
    EXPECT_NEAR(over.g, 128, 2);
    EXPECT_NEAR(At(third, 550, 150).r, 128, 2) << "what did not change stays";
}

// A still picture is not drawn again; anything that would change it is.
TEST_F(GlWindowTest, AnUnchangedFrameIsNotDrawnAgainAndEveryChangeIsDrawn) {
    renderer->SetQuality(0);
    const RenderFrame base = Frame(scene, w, h);
    MaterialData red;
    red.color = kVehicleColor;
    MaterialData blue = red;
    blue.color = {0.1f, 0.2f, 0.9f, 1};
    struct Case {
        const char* what;
        std::function<void(RenderFrame&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"the same frame", [](RenderFrame&) {}, false},
        {"an item moved", [](RenderFrame& f) { f.items[1].world.m[12] += 0.01f; }, true},
        {"the camera turned", [](RenderFrame& f) { f.camera.fovYDegrees += 1; }, true},
        {"the sun dimmed", [](RenderFrame& f) { f.sun.intensity *= 0.5f; }, true},
        {"a light came on", [](RenderFrame& f) { f.lights.push_back({}); }, true},
        {"the interface changed",
         [](RenderFrame& f) { std::get<UiText>(f.ui.back()).text += "!"; }, true},
        {"a material changed in place",
         [&](RenderFrame&) { renderer->UpdateMaterial(scene.vehicle, blue); }, true},
        {"a material set to what it was", [&](RenderFrame&) { renderer->UpdateMaterial(scene.vehicle, red); }, false},
        {"the quality changed", [&](RenderFrame&) { renderer->SetQuality(1); }, true},
        {"the picture was lost", [&](RenderFrame&) { renderer->Invalidate(); }, true},
    };
    for (const Case& c : cases) {
        RenderFrame f = base;
        renderer->UpdateMaterial(scene.vehicle, red);
        renderer->SetQuality(0);
        renderer->Render(f);  // the frame before, drawn
        c.change(f);
        renderer->Render(f);
        EXPECT_EQ(!renderer->LastStats().unchanged, c.drawn) << c.what;
        EXPECT_EQ(renderer->LastStats().drawn > 0, true) << c.what << ": the figures stay";
    }

    // The changed material shows, and a skipped frame leaves the picture as it was drawn.
    RenderFrame f = base;
    renderer->UpdateMaterial(scene.vehicle, blue);
    ImageData drawn = RenderShot(f, "unchanged-1");
    ImageData kept = RenderShot(f, "unchanged-2");
    ASSERT_TRUE(renderer->LastStats().unchanged);
    EXPECT_EQ(drawn.rgba, kept.rgba);
    int blueBody = 0;
    for (int y = h * 7 / 20; y < h * 3 / 5; y += 2)
        for (int x = w * 7 / 20; x < w * 4 / 5; x += 2) {
            Rgb c = At(kept, x, y);
            blueBody += c.b > c.r + 60;
        }
    EXPECT_GT(blueBody, 500);
    renderer->UpdateMaterial(scene.vehicle, red);
}

}  // namespace
}  // namespace parkade

namespace parkade {
namespace {

// A fine lathe far off on a black background: small on screen it is drawn with its far
// stand-in (from the same buffers as the whole mesh) and looks the same but for a few pixels;
// smaller still, where it would be next to nothing, it is not drawn at all.
TEST_F(GlWindowTest, SmallMeshesAreDrawnCheaperOrNotAtAll) {
    MeshBuilder b("fine lathe");
    const Vec2 profile[] = {{0.5f, 0}, {0.45f, 0.3f}, {0.3f, 0.7f}, {0.05f, 1}};
    b.Lathe(profile, 48);
    const MeshId mesh = renderer->RegisterMesh(std::move(b).Build());
    ASSERT_TRUE(mesh);
    renderer->SetQuality(2);
    RenderFrame f;
    f.width = w;
    f.height = h;
    f.camera.clearToSky = false;
    f.camera.clearColor = Color::Black();
    f.ambient.sky = f.ambient.ground = Color::White();
    auto at = [&](float distance) {
        f.items = {{mesh, scene.marker, Mat4::TRS({0, -0.5f, distance}, Quat::Identity(),
                                                 {1, 1, 1}), false}};
        return f;
    };
    auto lit = [](const ImageData& img) {
        int n = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            n += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] > 12;
        return n;
    };
    const ScreenSizeLimits standard;
    renderer->SetScreenSizeLimits({1.5f, 8});
    ImageData cheap = RenderShot(at(60), "small-far");
    EXPECT_EQ(renderer->LastStats().far, 1);
    renderer->SetScreenSizeLimits({0, 0});
    ImageData whole = RenderShot(at(60), "small-whole");
    EXPECT_EQ(renderer->LastStats().far, 0);
    EXPECT_GT(lit(whole), 20);
    EXPECT_NEAR(lit(cheap), lit(whole), 6);

    EXPECT_LE(lit(RenderShot(at(280), "speck-whole")), 4) << "what goes would hardly show";
    renderer->SetScreenSizeLimits(standard);
    EXPECT_EQ(lit(RenderShot(at(280), "speck")), 0);
    EXPECT_EQ(renderer->LastStats().tooSmall, 1);
    EXPECT_EQ(renderer->LastStats().drawn, 0);
    renderer->ReleaseMesh(mesh);
}

}  // namespace
}  // namespace parkade

// The settings window of tests/ui/fixtures drawn by the real GL renderer (SDL's offscreen
// driver when there is no display), its screenshot checked region by region. Set
// PARKADE_SCREENSHOT_DIR to keep the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/sdl_window.h"
#include "engine/render_backend/gl/gl_renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/gl_support/test_window.h"
#include "tests/ui/settings_window.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace parkade::uitest {
namespace {

struct Rgb {
    int r, g, b;
};

// A 32x32 panel sprite: a 3-pixel dark frame around white, 12-pixel slicing border.
ImageData PanelSprite() {
    ImageData img;
    img.name = "panel";
    img.width = img.height = 32;
    img.border = {12, 12, 12, 12};
    img.repeat = false;
    img.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool frame = x < 3 || y < 3 || x > 28 || y > 28;
            uint8_t v = frame ? 40 : 255;
            uint8_t* p = &img.rgba[static_cast<size_t>(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return img;
}

class SettingsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestWindow opened;
        ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, 1280, 720));
        window = std::move(opened.window);
        renderer = std::move(opened.renderer);
        std::shared_ptr<const FontSet> fonts = opened.fonts;
        TextureId panel = renderer->RegisterTexture(PanelSprite());
        ASSERT_TRUE(panel);

        ui = &rt.AddSystem<UiSystem>(rt);
        ui->SetFonts(fonts);
        ui->SetSpriteLookup([panel](std::string_view name) -> std::optional<UiSprite> {
            if (name != "panel") return std::nullopt;
            return UiSprite{panel, {12, 12, 12, 12}};
        });
        w = window->DrawableWidth();
        h = window->DrawableHeight();
        rt.input().SetScreenSize(w, h);
        AddSettingsScene(rt, catalog);
        ASSERT_TRUE(rt.LoadSceneNow("Settings"));
        rt.RunFrame(1.0 / 60);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    ImageData Shoot() {
        RenderFrame f;
        f.width = w;
        f.height = h;
        f.drawScene = false;
        f.camera.clearToSky = false;
        f.ui = ui->drawList();
        renderer->Render(f);
        ImageData shot = renderer->Screenshot();
        if (const char* dir = std::getenv("PARKADE_SCREENSHOT_DIR")) {
            std::string path = std::string(dir) + "/settings_window.png";
            stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.rgba.data(),
                           shot.width * 4);
        }
        return shot;
    }
    // y up, like the interface.
    static Rgb At(const ImageData& img, float x, float yUp) {
        int ix = std::clamp(static_cast<int>(x), 0, img.width - 1);
        int iy = std::clamp(static_cast<int>(yUp), 0, img.height - 1);
        const uint8_t* p =
            &img.rgba[(static_cast<size_t>(img.height - 1 - iy) * img.width + ix) * 4];
        return {p[0], p[1], p[2]};
    }
    ScreenRect RectOf(std::string_view path) {
        SceneObject* o = rt.activeScene()->FindPath(path);
        EXPECT_TRUE(o) << path;
        return o ? o->GetComponent<RectTransform>()->screenRect() : ScreenRect{};
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    Runtime rt;
    UiSystem* ui = nullptr;
    NameListCatalog catalog;
    int w = 0, h = 0;
};

void ExpectColor(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 12) << what;
    EXPECT_NEAR(got.g, want.g, 12) << what;
    EXPECT_NEAR(got.b, want.b, 12) << what;
}

TEST_F(SettingsScreenshotTest, TheWindowShowsItsControlsWhereTheLayoutPutThem) {
    ImageData shot = Shoot();
    ASSERT_EQ(shot.width, w);
    EXPECT_EQ(renderer->LastStats().invalid, 0);

    ExpectColor(At(shot, 5, 5), {0x20, 0x30, 0x40}, "background");
    // The panel is 9-sliced: a thin dark frame (3 sprite pixels, 2 on this screen), then the
    // tinted white inside right away (a stretched sprite would show a broad dark band).
    ScreenRect win = RectOf("Canvas/Window");
    float midY = win.y + win.height * 0.55f;
    Rgb frame = At(shot, win.x + 1, midY);
    EXPECT_LT(frame.r, 60);
    ExpectColor(At(shot, win.x + 12, midY), {0xe8, 0xe8, 0xe8}, "panel inside");

    ScreenRect tilt = RectOf("Canvas/Window/Controls/Tilt");
    ExpectColor(At(shot, tilt.x + 6, tilt.y + tilt.height - 6), {0x40, 0x70, 0xc0}, "toggle");
    ScreenRect check = RectOf("Canvas/Window/Controls/Steering/Check");
    ExpectColor(At(shot, check.x + check.width / 2, check.y + check.height / 2), {0xff, 0xd0, 0x00},
                "check mark of the toggle that is on");
    ScreenRect tiltCheck = RectOf("Canvas/Window/Controls/Tilt/Check");
    ExpectColor(At(shot, tiltCheck.x + tiltCheck.width / 2, tiltCheck.y + tiltCheck.height / 2),
                {0x40, 0x70, 0xc0}, "no check mark on a toggle that is off");

    // The slider's fill covers the left half of its track.
    ScreenRect vol = RectOf("Canvas/Window/Volume");
    ExpectColor(At(shot, vol.x + vol.width * 0.25f, vol.y + vol.height / 2), {0x30, 0xb0, 0x50},
                "slider fill");
    ExpectColor(At(shot, vol.x + vol.width * 0.75f, vol.y + vol.height / 2), {0x80, 0x80, 0x80},
                "slider track");

    // Texts are drawn: dark title glyphs on the panel, the grey placeholder in the field.
    auto countPixels = [&](const ScreenRect& r, auto pred) {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) n += pred(At(shot, x, y));
        return n;
    };
    EXPECT_GT(countPixels(RectOf("Canvas/Window/Title"), [](Rgb c) { return c.r < 80; }), 300);
    EXPECT_GT(
        countPixels(RectOf("Canvas/Window/Name"), [](Rgb c) { return c.r < 200 && c.r > 100; }),
        100);
    ScreenRect ok = RectOf("Canvas/Window/OK");
    ExpectColor(At(shot, ok.x + 4, ok.y + 4), {0x30, 0xa0, 0x30}, "OK button");
    EXPECT_GT(countPixels(ok, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 100);

    // The wheel is turned 30 degrees clockwise: its bounding box is larger than its square and
    // the box's corners stay background.
    ScreenRect wheel = RectOf("Canvas/Wheel");
    EXPECT_GT(wheel.width, 240 * 720.0f / 1080 + 20);
    ExpectColor(At(shot, wheel.x + wheel.width / 2, wheel.y + wheel.height / 2), {0xc0, 0x40, 0x40},
                "wheel");
    ExpectColor(At(shot, wheel.x + 2, wheel.y + 2), {0x20, 0x30, 0x40}, "beside the wheel");
}

}  // namespace
}  // namespace parkade::uitest

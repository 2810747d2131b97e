#pragma once
// The real "Game Play" as the level tests host it, drawn by the GL renderer into a window of a
// fixed size (Xvfb, or SDL's offscreen driver). Only the frames a test shoots are drawn; the
// game still steps every frame at 60 Hz.
#include <gtest/gtest.h>

#include <memory>

#include "app/window_drawing.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/platform/sdl_window.h"
#include "engine/ui/ui_system.h"
#include "tests/gl_support/drawn_on_request.h"
#include "tests/gl_support/test_window.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {

struct DrawnGamePlayTest : GamePlayTest {
    DrawnGamePlayTest(int width, int height) : width_(width), height_(height) {}
    void SetUp() override {
        TestWindow opened;
        ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, width_, height_));
        window = std::move(opened.window);
        renderer = std::make_unique<DrawnOnRequest>(std::move(opened.renderer));
        ASSERT_TRUE(rt().System<UiSystem>());
        render = &StartDrawing(*host, *renderer, opened.fonts);
        rt().input().SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        render->SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
    }
    ~DrawnGamePlayTest() override { host.reset(); }

    // Opens level `level` with `vehicle` in `mode`, at the lowest quality, and lets it settle.
    void Play(const char* mode, int level, int vehicle) {
        prefs().SetString("Mode", mode);
        Open(level, vehicle);
        SetQualityLevel(rt(), 0);
        Run(0.6);
    }
    // Draws one frame and returns it.
    ImageData Shoot() {
        renderer->DrawNext();
        Frame();
        return renderer->Screenshot();
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<DrawnOnRequest> renderer;
    RenderSystem* render = nullptr;

private:
    int width_, height_;
};

}  // namespace parkade

#pragma once
// A fixed-size window with a GL renderer for the tests that draw for real (Xvfb or SDL's
// offscreen driver). Call through ASSERT_NO_FATAL_FAILURE.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/sdl_window.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/gl/gl_renderer.h"

namespace parkade {

struct TestWindow {
    std::unique_ptr<SdlWindow> window;
    std::shared_ptr<const FontSet> fonts;
    std::unique_ptr<Renderer> renderer;
};

inline void OpenTestWindow(TestWindow& out, int width, int height, bool preferGlEs = false) {
    WindowConfig config;
    config.state.width = width;
    config.state.height = height;
    config.highDpi = false;
    config.vsync = false;
    config.resizable = false;
    config.preferGlEs = preferGlEs;
    std::string error;
    out.window = SdlWindow::Create(config, error);
    ASSERT_TRUE(out.window) << error;
    out.fonts = FontSet::LoadDefault(error);
    ASSERT_TRUE(out.fonts) << error;
    out.renderer = CreateGlRenderer(out.fonts, error);
    ASSERT_TRUE(out.renderer) << error;
}

}  // namespace parkade

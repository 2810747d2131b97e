#pragma once
// "Game Play" hosted as in the level tests, with the window's render system drawing each frame
// into a null renderer, so a test can read the frames the window would draw.
#include <memory>

#include "engine/graphics/render_system.h"
#include "engine/render_backend/null_renderer.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {

struct DrawnGamePlayTest : GamePlayTest {
    std::unique_ptr<NullRenderer> renderer = std::make_unique<NullRenderer>();
    RenderSystem* render = nullptr;

    DrawnGamePlayTest() { AddDrawing(); }
    // The runtime and its render system go before the renderer they draw with.
    ~DrawnGamePlayTest() override { host.reset(); }

    // A render system on the current host (again after MakeHost).
    void AddDrawing() {
        AssetLibrary& a = host->assets();
        render = &rt().AddSystem<RenderSystem>(
            rt(), *renderer,
            RenderSystem::Assets{[&a](std::string_view n) { return a.Mesh(n); },
                                 [&a](std::string_view n) { return a.Texture(n); },
                                 [&a](std::string_view n) { return a.Sprite(n); }, {}, {}});
    }
};

}  // namespace parkade

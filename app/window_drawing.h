#pragma once
// What a run that draws needs beside the window: the render system over a renderer, fed by the
// host's generated assets, with the interface's draw list and sprites wired to it, and bodies
// drawn between physics steps. Used by the window loop and the tests that draw the real scene.
#include <memory>

#include "engine/graphics/render_system.h"
#include "engine/render_backend/font.h"

namespace parkade {

class GameHost;

RenderSystem& StartDrawing(GameHost& host, Renderer& renderer,
                           std::shared_ptr<const FontSet> fonts);

}  // namespace parkade

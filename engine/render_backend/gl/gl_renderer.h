#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 renderer. Needs a current GL context (the window's); the
// shaders' version line is picked for the context at start.
//
// Frame: sun shadow map (PCF) → the scene at the quality's render scale (opaque, sky,
// transparent) → the interface on a full-size layer of its own (kept while the list is
// unchanged) → one composite pass that scales the scene up under the layer into the window.
// Screenshots composite the last frame again off screen, so they work whenever they are asked
// for, before or after the window's buffers are swapped.
#include <memory>
#include <string>

#include "engine/render_backend/font.h"
#include "engine/render_backend/renderer.h"

namespace parkade {

// Null with the reason (no context, shader errors). `fonts` may be null: texts are then skipped.
std::unique_ptr<Renderer> CreateGlRenderer(std::shared_ptr<const FontSet> fonts,
                                           std::string& error);

}  // namespace parkade

#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 renderer. Needs a current GL context (the window's); the
// shaders' version line is picked for the context at start.
//
// Frame: sun shadow map (PCF) → the scene at the quality's render scale (opaque, sky,
// transparent) → scaled into the full-size final image → interface on top → shown. Screenshots
// read the final image, so they work whenever they are asked for.
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace parkade {

// Null with the reason (no context, shader errors). `fonts` may be null: texts are then skipped.
std::unique_ptr<Renderer> CreateGlRenderer(std::shared_ptr<const FontSet> fonts,
                                           std::string& error);

}  // namespace parkade

#pragma once
// Fast approximate anti-aliasing: one full-screen pass over the finished 3D scene, at the scene's
// own resolution, that finds edges by their contrast in brightness and blends along them. It
// smooths the stair-steps of polygon edges for five filtered reads a pixel and four more on an
// edge, where multisampling would multiply the whole scene's cost. On a software rasteriser that
// is still about half a frame at the lowest level (see quality.cpp). Built on first use.
#include <string>

#include "engine/render_backend/gl/gl_program.h"
#include "engine/render_backend/gl/gl_targets.h"

namespace parkade::gl {

class FxaaPass {
public:
    // Filters `scene`'s colour texture into a texture of the same size and returns it; 0 when the
    // pass cannot run (its program failed to build, or no target), so the caller keeps `scene`.
    unsigned Apply(const Framebuffer& scene, bool es, unsigned emptyVao);

private:
    Program program_;
    Framebuffer out_;
    int sceneUniform_ = -1, invSizeUniform_ = -1;
    bool tried_ = false, built_ = false;
};

}  // namespace parkade::gl

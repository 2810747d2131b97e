#pragma once
// The frame on screen: the 3D scene, filtered up from its render scale (or the clear colour when
// there is none), then the interface layer (premultiplied colour and coverage, at full size)
// blended over it only on the tiles its items touch. A software rasteriser pays for every pixel
// of every pass; one pass that read both textures across the whole window took 4 ms more of CPU
// a 1280×720 frame (two cores, level 1's HUD) than these two plain ones.
#include <string>
#include <vector>

#include "engine/render_backend/gl/gl_program.h"
#include "engine/render_backend/render_types.h"

namespace parkade::gl {

class CompositePass {
public:
    CompositePass() = default;
    ~CompositePass();
    CompositePass(const CompositePass&) = delete;
    CompositePass& operator=(const CompositePass&) = delete;

    // `whiteTexture` (1×1, owned by the caller) is tinted to the clear colour.
    bool Init(bool es, unsigned whiteTexture, std::string& error);
    // Where the interface layer has anything: its items' screen rectangles in a
    // `width`×`height` window.
    void SetInterfaceBounds(const std::vector<ScreenRect>& bounds, int width, int height);
    // Draws into `fbo` (the window's: 0) at `width`×`height`: `scene` (0: none, the window is
    // cleared to `clear`), then `interfaceLayer` over it.
    void Draw(unsigned fbo, int width, int height, unsigned scene, Color clear,
              unsigned interfaceLayer) const;

private:
    Program upscale_, layer_;
    int upScene_ = -1, upTint_ = -1, layerTex_ = -1, layerScreen_ = -1;
    unsigned white_ = 0, emptyVao_ = 0, tileVao_ = 0, tileVbo_ = 0;  // white_ is not ours
    int tileVertices_ = 0;
    std::vector<ScreenRect> runs_;
    std::vector<float> vertices_;
};

}  // namespace parkade::gl

#pragma once
// The renderer interface: assets are registered once (uploaded by a GPU backend), then every
// frame is a plain RenderFrame. Backends: the OpenGL renderer (gl/gl_renderer.h) and the null
// renderer (null_renderer.h), which accepts the same calls and draws nothing.
#include <string>

#include "engine/assets/asset_data.h"
#include "engine/render_backend/render_types.h"

namespace parkade {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Uploads once; the data may be freed afterwards. An empty mesh or image is refused (id 0).
    virtual MeshId RegisterMesh(const MeshData& mesh) = 0;
    virtual TextureId RegisterTexture(const ImageData& image) = 0;
    virtual MaterialId RegisterMaterial(const MaterialData& material) = 0;
    // Changes a material in place (a flashing colour, a swapped texture). False for unknown ids.
    virtual bool UpdateMaterial(MaterialId id, const MaterialData& material) = 0;
    virtual void ReleaseMesh(MeshId id) = 0;
    virtual void ReleaseTexture(TextureId id) = 0;
    virtual void ReleaseMaterial(MaterialId id) = 0;

    // Index into QualityLevels(), clamped; takes effect at the next Render().
    virtual void SetQuality(int level) = 0;
    virtual int Quality() const = 0;
    // The level to start at on this device (see quality.h).
    virtual int DefaultQuality() const = 0;
    // Which scene items are too small on screen to draw, or small enough for a cheaper mesh.
    // Takes effect at the next Render().
    virtual void SetScreenSizeLimits(const ScreenSizeLimits& limits) = 0;
    virtual const ScreenSizeLimits& GetScreenSizeLimits() const = 0;

    // A frame equal to the last one drawn, with no asset, material or quality change between
    // them, is not drawn again (LastStats().unchanged): a still picture costs nothing.
    virtual void Render(const RenderFrame& frame) = 0;
    // The next Render() draws even an unchanged frame (the window's picture was lost).
    virtual void Invalidate() = 0;
    // The last rendered frame, after the interface: 8-bit RGBA, rows from the top.
    virtual ImageData Screenshot() const = 0;
    virtual const RenderStats& LastStats() const = 0;

    // "null", or the GL vendor/renderer/version line.
    virtual std::string Description() const = 0;
};

}  // namespace parkade

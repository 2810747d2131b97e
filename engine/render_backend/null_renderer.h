#pragma once
// The renderer for headless runs and tests: validates and counts what it is given (the same
// culling as the GL backend), draws nothing. Screenshots are black at the frame's size.
#include "engine/render_backend/id_table.h"
#include "engine/render_backend/quality.h"
#include "engine/render_backend/renderer.h"

namespace parkade {

class NullRenderer final : public Renderer {
public:
    MeshId RegisterMesh(const MeshData& mesh) override;
    TextureId RegisterTexture(const ImageData& image) override;
    MaterialId RegisterMaterial(const MaterialData& material) override;
    bool UpdateMaterial(MaterialId id, const MaterialData& material) override;
    void ReleaseMesh(MeshId id) override;
    void ReleaseTexture(TextureId id) override;
    void ReleaseMaterial(MaterialId id) override;
    void SetQuality(int level) override;
    int Quality() const override { return quality_; }
    int DefaultQuality() const override { return kGpuQuality; }
    void SetScreenSizeLimits(const ScreenSizeLimits& limits) override { limits_ = limits; }
    const ScreenSizeLimits& GetScreenSizeLimits() const override { return limits_; }
    void Render(const RenderFrame& frame) override;
    void Invalidate() override {}
    ImageData Screenshot() const override;
    const RenderStats& LastStats() const override { return stats_; }
    std::string Description() const override { return "null"; }

    int FramesRendered() const { return frames_; }
    // What is registered and not yet released.
    size_t MeshCount() const { return meshes_.Live(); }
    size_t TextureCount() const { return textures_.Live(); }
    size_t MaterialCount() const { return materials_.Live(); }

private:
    struct Bounds { Vec3 min, max; };
    IdTable<Bounds> meshes_;
    IdTable<bool> textures_;
    IdTable<MaterialData> materials_;
    int quality_ = 2, pendingQuality_ = 2;
    int width_ = 0, height_ = 0, frames_ = 0;
    RenderStats stats_;
    ScreenSizeLimits limits_;
};

}  // namespace parkade

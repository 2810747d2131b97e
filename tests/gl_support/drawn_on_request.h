#pragma once
// A renderer that passes everything to the real one but draws a frame only when asked: a test
// steps the game at full rate and pays for the software rasteriser only on the frames whose
// pictures it looks at.
#include <memory>
#include <string>
#include <utility>

#include "engine/render_backend/renderer.h"

namespace parkade {

class DrawnOnRequest final : public Renderer {
public:
    explicit DrawnOnRequest(std::unique_ptr<Renderer> real) : real_(std::move(real)) {}

    // The next frame is drawn; the ones after it are not until asked again.
    void DrawNext() { drawNext_ = true; }

    MeshId RegisterMesh(const MeshData& mesh) override { return real_->RegisterMesh(mesh); }
    TextureId RegisterTexture(const ImageData& image) override {
        return real_->RegisterTexture(image);
    }
    MaterialId RegisterMaterial(const MaterialData& material) override {
        return real_->RegisterMaterial(material);
    }
    bool UpdateMaterial(MaterialId id, const MaterialData& material) override {
        return real_->UpdateMaterial(id, material);
    }
    void ReleaseMesh(MeshId id) override { real_->ReleaseMesh(id); }
    void ReleaseTexture(TextureId id) override { real_->ReleaseTexture(id); }
    void ReleaseMaterial(MaterialId id) override { real_->ReleaseMaterial(id); }
    void SetQuality(int level) override { real_->SetQuality(level); }
    int Quality() const override { return real_->Quality(); }
    int DefaultQuality() const override { return real_->DefaultQuality(); }
    void SetScreenSizeLimits(const ScreenSizeLimits& limits) override {
        real_->SetScreenSizeLimits(limits);
    }
    const ScreenSizeLimits& GetScreenSizeLimits() const override {
        return real_->GetScreenSizeLimits();
    }
    void Render(const RenderFrame& frame) override {
        if (!drawNext_) return;
        drawNext_ = false;
        real_->Render(frame);
    }
    void Invalidate() override { real_->Invalidate(); }
    ImageData Screenshot() const override { return real_->Screenshot(); }
    const RenderStats& LastStats() const override { return real_->LastStats(); }
    std::string Description() const override { return real_->Description(); }

private:
    std::unique_ptr<Renderer> real_;
    bool drawNext_ = false;
};

}  // namespace parkade

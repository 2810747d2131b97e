/*
 * Does a renderer's bookkeeping without drawing: it keeps registered resources by id and counts,
 * per frame, what would be drawn, culled or rejected. Registration fills the tables, Render looks
 * items up in them and rebuilds stats_ from zero, and Screenshot returns a black image of the size
 * last rendered. No texels or vertices are kept, just mesh bounds, material data and the fact that
 * a texture exists.
 */
#include "engine/render_backend/null_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render_backend/camera_math.h"
#include "engine/render_backend/quality.h"
#include "engine/render_backend/screen_size_cull.h"

namespace parkade {

MeshId NullRenderer::RegisterMesh(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return {};
    return MeshId{meshes_.Add({mesh.boundsMin, mesh.boundsMax})};
}

TextureId NullRenderer::RegisterTexture(const ImageData& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return {};
    return TextureId{textures_.Add(true)};
}

MaterialId NullRenderer::RegisterMaterial(const MaterialData& material) {
    return MaterialId{materials_.Add(material)};
}

// The entry is overwritten in place, so the id stays valid for items that already use it.
bool NullRenderer::UpdateMaterial(MaterialId id, const MaterialData& material) {
    MaterialData* m = materials_.Find(id.value);
    if (!m) return false;
    *m = material;
    return true;
}

void NullRenderer::ReleaseMesh(MeshId id) { meshes_.Remove(id.value); }
void NullRenderer::ReleaseTexture(TextureId id) { textures_.Remove(id.value); }
void NullRenderer::ReleaseMaterial(MaterialId id) { materials_.Remove(id.value); }
// Held until the next Render, so one frame uses a single level throughout.
void NullRenderer::SetQuality(int level) { pendingQuality_ = ClampQuality(level); }

void NullRenderer::Render(const RenderFrame& frame) {
    quality_ = pendingQuality_;
    width_ = frame.width;
    height_ = frame.height;
    ++frames_;
    stats_ = {};
    if (frame.drawScene) {
        float aspect = frame.height > 0 ? static_cast<float>(frame.width) / frame.height : 1.0f;
        const Mat4 viewMatrix = ViewMatrix(frame.camera);
        Frustum view = Frustum::FromMatrix(ProjectionMatrix(frame.camera, aspect) * viewMatrix);
        // Screen size is judged in rows of the scaled scene: a height of 720 at a scale of 0.5
        // gives 360. A zero height still yields one row.
        const int rows = std::max(
            1, static_cast<int>(std::lround(frame.height * QualityAt(quality_).renderScale)));
        const ScreenSizeCull size(frame.camera, rows, limits_);
        for (const DrawItem& item : frame.items) {
            const Bounds* b = meshes_.Find(item.mesh.value);
            if (!b || !materials_.Find(item.material.value)) {
                ++stats_.invalid;
                continue;
            }
            Vec3 mn, mx;
            TransformBounds(item.world, b->min, b->max, mn, mx);
            if (!view.IntersectsBox(mn, mx)) {
                ++stats_.culled;
            } else if (size.TooSmall(size.RadiusPixels(
                           mn, mx, -viewMatrix.TransformPoint((mn + mx) * 0.5f).z))) {
                // An item that is too small counts in both totals, so tooSmall is a part of
                // culled.
                ++stats_.culled;
                ++stats_.tooSmall;
            } else {
                ++stats_.drawn;
            }
            // Casters are counted even when culled above, as an object outside the view can still
            // throw a shadow into it; invalid items have already been skipped.
            if (item.castsShadow && frame.sun.enabled && frame.sun.shadows &&
                QualityAt(quality_).shadowMapSize > 0)
                ++stats_.shadowCasters;
        }
        stats_.localLights = std::min<int>(frame.lights.size(), kMaxLocalLights);
    }
    for (const UiItem& item : frame.ui) {
        if (const auto* q = std::get_if<UiQuad>(&item)) {
            // A quad without a texture is valid, as only a set id is looked up.
            if (q->texture && !textures_.Find(q->texture.value))
                ++stats_.invalid;
            else
                ++stats_.uiQuads;
        }
    }
}

ImageData NullRenderer::Screenshot() const {
    ImageData img;
    img.name = "screenshot";
    img.width = width_;
    img.height = height_;
    img.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace parkade

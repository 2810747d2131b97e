#pragma once
// Draws the interface list over the finished scene: quads (sprites, 9-slice, fill, rotation,
// clip) and text runs, batched by texture and clip rectangle into one vertex stream per frame.
#include <memory>
#include <vector>

#include "engine/render_backend/gl/gl_program.h"
#include "engine/render_backend/gl/gl_resources.h"
#include "engine/render_backend/gl/glyph_atlas.h"
#include "engine/render_backend/id_table.h"
#include "engine/render_backend/text_layout.h"

namespace parkade::gl {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `whiteTexture` (1×1, owned by the caller) stands in for plain-colour quads.
    bool Init(bool es, std::shared_ptr<const FontSet> fonts, unsigned whiteTexture,
              std::string& error);
    // Lays out the list (counts go to stats), then Submit() draws it into the bound framebuffer
    // of `width`×`height` pixels; with `limit`, nothing outside that rectangle is touched.
    void Build(const std::vector<UiItem>& items, const IdTable<GlTexture>& textures,
               RenderStats& stats);
    void Submit(int width, int height, const ScreenRect* limit = nullptr);
    // Per item of the last Build(), the screen rectangle its quads cover (empty: none).
    const std::vector<ScreenRect>& itemBounds() const { return itemBounds_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned texture;
        bool clip;
        ScreenRect clipRect;
        int first, count;
    };
    struct Transform {
        float cos = 1, sin = 0;
        Vec2 pivot;
        float cropX = 1e30f;
        uint8_t color[4];
    };
    void Use(unsigned texture, bool clip, const ScreenRect& clipRect);
    void Emit(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Transform& t);
    void AddQuad(const UiQuad& q, const GlTexture* tex);
    int AddText(const UiText& t);

    Program program_;
    int uScreen_ = -1, uTex_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;  // white_ is not ours
    size_t vboCapacity_ = 0, iboQuads_ = 0;
    std::shared_ptr<const FontSet> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<ScreenRect> itemBounds_;
    TextLayout layout_;
};

}  // namespace parkade::gl

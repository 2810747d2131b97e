/*
 * Turns the interface list into textured quads and draws them in list order. Build converts each
 * item to vertices, four per quad, and groups neighbouring quads with the same texture and clip
 * into batches; Submit uploads the vertices and issues one indexed draw per visible batch. Init
 * must have succeeded first, since it creates the atlas that Build uses. Batches are never
 * reordered, because later items have to cover earlier ones. Submit only reads what Build made, so
 * one Build can be submitted several times, for example with different limits.
 */
#include "engine/render_backend/gl/gl_ui.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parkade::gl {
namespace {

// Clamping comes first so that an overbright 1.2 becomes 255 rather than wrapping round; 0.5 gives
// 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

// Returns false with the reason when the shaders do not build, before any buffer is made. Null
// fonts are accepted, and AddText then draws nothing.
bool UiPass::Init(bool es, std::shared_ptr<const FontSet> fonts, unsigned whiteTexture,
                  std::string& error) {
    white_ = whiteTexture;
    if (!program_.Build(kUiVertex, kUiFragment, es, error)) return false;
    uScreen_ = program_.Uniform("uScreen");
    uTex_ = program_.Uniform("uTex");
    fonts_ = std::move(fonts);
    atlas_ = std::make_unique<GlyphAtlas>();

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Bound before the buffers: the vertex array records the index buffer binding and, at each
    // attribute pointer call, the current vertex buffer.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Reads four adjacent bytes from r on, so the colour bytes must stay together in Vertex.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

// Makes the last batch one that suits the coming quads; call it before Emit, which adds to that
// batch. The clip rectangle is compared only when clipping is on.
void UiPass::Use(unsigned texture, bool clip, const ScreenRect& clipRect) {
    // Where the next quad's indices begin: 12 vertices are 3 quads, so index 18.
    int count = static_cast<int>(vertices_.size()) / 4 * 6;
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        if (b.texture == texture && b.clip == clip && (!clip || b.clipRect == clipRect)) return;
        // An item that emitted nothing left this batch empty, so it is overwritten instead of
        // kept.
        if (b.count == 0) {
            b = Batch{texture, clip, clipRect, count, 0};
            return;
        }
    }
    batches_.push_back(Batch{texture, clip, clipRect, count, 0});
}

// Appends one quad, cropped on the right at t.cropX and then turned about the pivot. Cropping in
// unrotated space makes the cut edge turn with the quad.
void UiPass::Emit(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  const Transform& t) {
    if (x0 >= t.cropX || x1 <= x0 || y1 <= y0) return;
    if (x1 > t.cropX) {
        // u1 has to be worked out while x1 is still the old edge: x from 0 to 100 cropped at 25
        // turns u 0..1 into 0..0.25.
        u1 = u0 + (u1 - u0) * (t.cropX - x0) / (x1 - x0);
        x1 = t.cropX;
    }
    auto put = [&](float x, float y, float u, float v) {
        float dx = x - t.pivot.x, dy = y - t.pivot.y;
        vertices_.push_back({t.pivot.x + dx * t.cos - dy * t.sin, t.pivot.y + dx * t.sin + dy * t.cos,
                             u, v, t.color[0], t.color[1], t.color[2], t.color[3]});
    };
    // Corners go round the quad in this order because the index pattern in Submit joins 0-1-2 and
    // 0-2-3.
    put(x0, y0, u0, v0);
    put(x1, y0, u1, v0);
    put(x1, y1, u1, v1);
    put(x0, y1, u0, v1);
    batches_.back().count += 6;
}

void UiPass::AddQuad(const UiQuad& q, const GlTexture* tex) {
    const ScreenRect& r = q.rect;
    if (r.width <= 0 || r.height <= 0 || q.tint.a <= 0 || q.fill <= 0) return;
    Use(tex ? tex->name : white_, q.clip, q.clipRect);
    Transform t;
    float rad = q.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    t.cos = std::cos(rad);
    t.sin = std::sin(rad);
    // The pivot is a fraction of the rectangle, (0.5, 0.5) being its centre.
    t.pivot = {r.x + q.pivot.x * r.width, r.y + q.pivot.y * r.height};
    // A width of 200 with fill 0.25 is cut 50 pixels from the left. Sliced quads share this limit,
    // so cells beyond it are dropped whole by Emit.
    if (q.fill < 1) t.cropX = r.x + r.width * q.fill;
    t.color[0] = Byte(q.tint.r);
    t.color[1] = Byte(q.tint.g);
    t.color[2] = Byte(q.tint.b);
    t.color[3] = Byte(q.tint.a);

    // Image rows run from the top: v = 0 is the top edge of the sprite.
    if (!q.sliced || !tex) {
        Emit(r.x, r.y, r.x + r.width, r.y + r.height, 0, 1, 1, 0, t);
        return;
    }
    Vec4 b = tex->border;  // left, bottom, right, top in sprite pixels
    float L = b.x * q.borderScale, B = b.y * q.borderScale, R = b.z * q.borderScale,
          T = b.w * q.borderScale;
    // Borders too wide for the rectangle shrink in proportion: 30 + 30 in a width of 40 become 20
    // + 20, and the middle column is left with no width.
    if (L + R > r.width) { float k = r.width / (L + R); L *= k; R *= k; }
    if (B + T > r.height) { float k = r.height / (B + T); B *= k; T *= k; }
    float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    const float xs[4] = {r.x, r.x + L, r.x + r.width - R, r.x + r.width};
    // Texture cuts use the unscaled border, so borderScale changes the size on screen but not the
    // part of the image shown: 16 of 64 pixels is always 0.25.
    const float us[4] = {0, b.x / tw, 1 - b.z / tw, 1};
    const float ys[4] = {r.y, r.y + B, r.y + r.height - T, r.y + r.height};
    const float vs[4] = {1, 1 - b.y / th, b.w / th, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Emit(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], t);
}

int UiPass::AddText(const UiText& text) {
    if (!fonts_ || text.text.empty() || text.color.a <= 0) return 0;
    // Sizes are rounded to whole pixels and capped at 512; anything below 0.5 rounds to 0 and is
    // not drawn.
    int px = static_cast<int>(std::lround(std::clamp(text.size, 0.0f, 512.0f)));
    if (px < 1) return 0;
    const Font& font = fonts_->Get(text.style);
    TextLayoutParams p;
    p.width = text.rect.width;
    p.height = text.rect.height;
    p.hAlign = text.hAlign;
    p.vAlign = text.vAlign;
    p.wrap = text.wrap;
    p.lineSpacing = text.lineSpacing;
    LayoutText(font, text.text, static_cast<float>(px), p, layout_);

    Use(atlas_->texture(), text.clip, text.clipRect);
    Transform t;
    t.color[0] = Byte(text.color.r);
    t.color[1] = Byte(text.color.g);
    t.color[2] = Byte(text.color.b);
    t.color[3] = Byte(text.color.a);
    int drawn = 0;
    for (const PlacedGlyph& g : layout_.glyphs) {
        const AtlasGlyph* a = atlas_->Get(*fonts_, text.style, px, g.codepoint);
        // Blank glyphs such as spaces need no quad, as the layout has already placed the pens
        // after them.
        if (!a || a->width == 0) continue;
        // Whole pixels: glyphs were rasterised for exactly this size, so they stay crisp.
        float x = std::round(text.rect.x + g.pen.x) + static_cast<float>(a->left);
        float top = std::round(text.rect.y + g.pen.y) + static_cast<float>(a->top);
        Emit(x, top - static_cast<float>(a->height), x + static_cast<float>(a->width), top, a->u0,
             a->v1, a->u1, a->v0, t);
        ++drawn;
    }
    return drawn;
}

// Rebuilds everything from the list. itemBounds_ gets exactly one entry per item, even for one
// that draws nothing, so its indices match those of the list.
void UiPass::Build(const std::vector<UiItem>& items, const IdTable<GlTexture>& textures,
                   RenderStats& stats) {
    vertices_.clear();
    batches_.clear();
    itemBounds_.clear();
    atlas_->BeginFrame();
    for (const UiItem& item : items) {
        size_t first = vertices_.size();
        if (const auto* q = std::get_if<UiQuad>(&item)) {
            const GlTexture* tex = q->texture ? textures.Find(q->texture.value) : nullptr;
            // An id that finds no texture is counted and skipped, whereas a quad without an id is
            // drawn with the white texture.
            if (q->texture && !tex) {
                ++stats.invalid;
            } else {
                AddQuad(*q, tex);
                ++stats.uiQuads;
            }
        } else {
            stats.uiGlyphs += AddText(std::get<UiText>(item));
        }
        ScreenRect bounds;
        // Measured from the final vertices, so rotation, cropping and all glyphs of a text are
        // included.
        if (vertices_.size() > first) {
            float x0 = vertices_[first].x, y0 = vertices_[first].y, x1 = x0, y1 = y0;
            for (size_t i = first + 1; i < vertices_.size(); ++i) {
                x0 = std::min(x0, vertices_[i].x);
                y0 = std::min(y0, vertices_[i].y);
                x1 = std::max(x1, vertices_[i].x);
                y1 = std::max(y1, vertices_[i].y);
            }
            bounds = {x0, y0, x1 - x0, y1 - y0};
        }
        itemBounds_.push_back(bounds);
    }
}

// Draws into the bound framebuffer; width and height should match the viewport the caller set. A
// non-null limit confines all drawing to that rectangle. Depth testing and culling are left off
// afterwards.
void UiPass::Submit(int width, int height, const ScreenRect* limit) {
    if (vertices_.empty()) return;

    // Bound first: the index buffer binding belongs to whichever vertex array is bound.
    glBindVertexArray(vao_);
    size_t quads = vertices_.size() / 4;
    if (quads > iboQuads_) {
        // Shared quad index pattern, grown in powers of two.
        iboQuads_ = std::max<size_t>(quads, iboQuads_ * 2);
        std::vector<uint32_t> idx(iboQuads_ * 6);
        for (size_t i = 0; i < iboQuads_; ++i) {
            uint32_t v = static_cast<uint32_t>(i * 4);
            // Quad 1 becomes 4, 5, 6, 4, 6, 7.
            const uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy_n(pattern, 6, &idx[i * 6]);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // Storage is reallocated only on growth, at least doubling; otherwise the upload below
    // overwrites the front of the buffer.
    if (bytes > vboCapacity_) {
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

    glUseProgram(program_.id());
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Over the renderer's transparent interface layer: colour ends premultiplied, alpha is the
    // coverage (see the composite pass).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.clip || limit) {
            // Starts unbounded and narrows by each rectangle present: a clip over x 10..50 with a
            // limit over 30..80 leaves 30..50.
            float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
            for (const ScreenRect* r : {b.clip ? &b.clipRect : nullptr, limit}) {
                if (!r) continue;
                x0 = std::max(x0, std::floor(r->x));
                y0 = std::max(y0, std::floor(r->y));
                x1 = std::min(x1, std::floor(r->x) + std::ceil(r->width));
                y1 = std::min(y1, std::floor(r->y) + std::ceil(r->height));
            }
            // An empty overlap shows nothing, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // The offset is in bytes, four for each index before the batch.
        glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * 4));
    }
    // A scissor left on would also cut later clears and blits.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace parkade::gl

#include "engine/render_backend/gl/glyph_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace parkade::gl {
namespace {
constexpr int kInitialSize = 1024, kMaxSize = 2048;
constexpr int kPad = 1;  // empty texels around each glyph so filtering never reads a neighbour
}  // namespace

GlyphAtlas::GlyphAtlas() { Allocate(kInitialSize); }

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Allocate(int size) {
    if (!texture_) glGenTextures(1, &texture_);
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> zeros(static_cast<size_t>(size) * size, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as white with the coverage in alpha, so text shares the sprite shader.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    Reset();
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (!full_) return;
    if (size_ < kMaxSize)
        Allocate(kMaxSize);
    else
        Reset();
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > size_ || h > size_) return false;
    if (shelfX_ + w > size_) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const FontSet& fonts, FontStyle style, int px, uint32_t cp) {
    uint64_t key = (static_cast<uint64_t>(style) << 56) | (static_cast<uint64_t>(px) << 32) | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;

    GlyphBitmap bmp = fonts.Get(style).Rasterize(cp, static_cast<float>(px));
    AtlasGlyph g;
    g.width = bmp.width;
    g.height = bmp.height;
    g.left = bmp.left;
    g.top = bmp.top;
    if (bmp.width > 0) {
        int w = bmp.width + 2 * kPad, h = bmp.height + 2 * kPad, x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            full_ = true;
            return nullptr;
        }
        scratch_.assign(static_cast<size_t>(w) * h, 0);
        for (int row = 0; row < bmp.height; ++row)
            std::copy_n(&bmp.coverage[static_cast<size_t>(row) * bmp.width], bmp.width,
                        &scratch_[static_cast<size_t>(row + kPad) * w + kPad]);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
        float s = 1.0f / static_cast<float>(size_);
        g.u0 = (x + kPad) * s;
        g.v0 = (y + kPad) * s;
        g.u1 = (x + kPad + bmp.width) * s;
        g.v1 = (y + kPad + bmp.height) * s;
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace parkade::gl

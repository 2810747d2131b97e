#include "engine/render_backend/gl/glyph_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace parkade::gl {
namespace {
// The interface of a screen needs 80–210 rows of 1024 texels (menus, a level's HUD): the first
// size holds that with room, and each growth doubles the texels.
constexpr int kFirstWidth = 1024, kFirstHeight = 512, kMaxSize = 2048;
constexpr int kPad = 1;  // empty texels around each glyph so filtering never reads a neighbour
// Grown before a frame once this share of the rows is taken, so that a frame rarely fills it.
constexpr int kGrowAtRowsPercent = 75;

unsigned NewTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // No initial texels: only the glyphs' rectangles, padding included, are written and sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as white with the coverage in alpha, so text shares the sprite shader.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    return t;
}

// Attaches `texture` to a read framebuffer of its own for `use`, then restores the binding.
template <class Use>
bool WithTextureAsReadBuffer(unsigned texture, Use use) {
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete =
        glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) use();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    glDeleteFramebuffers(1, &fbo);
    return complete;
}

}  // namespace

GlyphAtlas::GlyphAtlas() { Grow(kFirstWidth, kFirstHeight); }

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Grow(int width, int height) {
    const unsigned old = texture_;
    const int oldWidth = width_, oldHeight = height_;
    texture_ = NewTexture(width, height);
    width_ = width;
    height_ = height;
    bool kept = false;
    if (old) {
        kept = WithTextureAsReadBuffer(old, [&] {
            glBindTexture(GL_TEXTURE_2D, texture_);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, oldWidth, oldHeight);
        });
        glDeleteTextures(1, &old);
    }
    if (!kept) {
        Reset();
        return;
    }
    // Same texels, larger texture: the glyphs' coordinates shrink by the growth.
    const float su = static_cast<float>(oldWidth) / static_cast<float>(width);
    const float sv = static_cast<float>(oldHeight) / static_cast<float>(height);
    for (auto& [key, g] : glyphs_) {
        g.u0 *= su;
        g.u1 *= su;
        g.v0 *= sv;
        g.v1 *= sv;
    }
    full_ = false;
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    const bool crowded = (shelfY_ + shelfH_) * 100 >= height_ * kGrowAtRowsPercent;
    if (!full_ && !crowded) return;
    if (height_ < width_)
        Grow(width_, width_);
    else if (width_ < kMaxSize)
        Grow(kMaxSize, kMaxSize);
    else if (full_)
        Reset();
}

std::vector<uint8_t> GlyphAtlas::ReadTexels() const {
    // Read as RGBA, the one read format every GL and GL ES offers, and keep the red channel.
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    const bool read = WithTextureAsReadBuffer(texture_, [&] {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    });
    std::vector<uint8_t> texels;
    if (!read) return texels;
    texels.resize(rgba.size() / 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = rgba[i * 4];
    return texels;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > width_ || h > height_) return false;
    if (shelfX_ + w > width_) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > height_) return false;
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
        const float su = 1.0f / static_cast<float>(width_);
        const float sv = 1.0f / static_cast<float>(height_);
        g.u0 = (x + kPad) * su;
        g.v0 = (y + kPad) * sv;
        g.u1 = (x + kPad + bmp.width) * su;
        g.v1 = (y + kPad + bmp.height) * sv;
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace parkade::gl

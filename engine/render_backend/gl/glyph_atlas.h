#pragma once
// Rasterised glyphs packed in one single-channel texture, by (face, pixel size, code point).
// Shelf packing; when the texture is full the atlas grows once, and after that it is emptied at
// the start of the next frame (glyphs that did not fit are skipped for one frame).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render_backend/font.h"

namespace parkade::gl {

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 = bitmap top row
    int width = 0, height = 0, left = 0, top = 0;
};

class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void BeginFrame();
    // Null when the atlas is full this frame. Empty glyphs (space) have zero size.
    const AtlasGlyph* Get(const FontSet& fonts, FontStyle style, int px, uint32_t codepoint);
    unsigned texture() const { return texture_; }

private:
    void Allocate(int size);
    void Reset();
    bool Place(int w, int h, int& x, int& y);

    unsigned texture_ = 0;
    int size_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool full_ = false;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<uint8_t> scratch_;
};

}  // namespace parkade::gl

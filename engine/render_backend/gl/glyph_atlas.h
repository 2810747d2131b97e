#pragma once
// Rasterised glyphs packed in one single-channel texture, by (face, pixel size, code point).
// Shelf packing. The texture starts small and grows at the start of a frame, before it fills,
// keeping the glyphs it holds (copied into the larger texture); if one frame still fills it, the
// glyphs that did not fit are skipped for that frame and it grows at the next. At its largest
// size a full atlas is emptied at the start of the next frame instead.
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
    // Null when the atlas is full this frame. Empty glyphs (space) have zero size. The pointer
    // (and the glyph's coordinates) stays valid until the atlas is emptied; a growth rescales
    // the coordinates in place.
    const AtlasGlyph* Get(const FontSet& fonts, FontStyle style, int px, uint32_t codepoint);
    unsigned texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The texture's texels, row 0 first (width() × height() bytes); empty if it cannot be read.
    std::vector<uint8_t> ReadTexels() const;

private:
    void Grow(int width, int height);
    void Reset();
    bool Place(int w, int h, int& x, int& y);

    unsigned texture_ = 0;
    int width_ = 0, height_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool full_ = false;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<uint8_t> scratch_;
};

}  // namespace parkade::gl

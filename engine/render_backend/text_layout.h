#pragma once
// Line breaking and alignment of a text run inside a rectangle, backend-independent: the GL
// backend draws these positions, the interface layout and tests measure with them.
#include <limits>
#include <string_view>
#include <vector>

#include "engine/render_backend/font.h"

namespace parkade {

struct PlacedGlyph {
    uint32_t codepoint;
    Vec2 pen;  // pen position on the baseline, pixels from the rect's bottom-left, y up
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;
    float width = 0;
    float baseline = 0;  // y of the baseline, from the rect's bottom
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces are left out
    std::vector<TextLine> lines;
    Vec2 size;                        // the block: widest line × lines' total height
};

struct TextLayoutParams {
    float width = std::numeric_limits<float>::infinity();  // of the rect
    float height = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
};

// Fills `out` (its vectors are reused, so a caller that keeps one TextLayout allocates only
// while texts grow). Words longer than the width are broken between characters.
void LayoutText(const Font& font, std::string_view utf8, float px, const TextLayoutParams& params,
                TextLayout& out);

// Width and height of the text block; no wrapping unless maxWidth is finite.
Vec2 MeasureText(const Font& font, std::string_view utf8, float px,
                 float maxWidth = std::numeric_limits<float>::infinity(), float lineSpacing = 1);

}  // namespace parkade

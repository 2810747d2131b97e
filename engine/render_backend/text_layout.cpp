/*
 * Turns text into positioned glyphs in two passes. BreakLines walks the code points once, placing
 * glyphs from their own line's left edge and closing a line at a newline or when the width runs
 * out. LayoutText then sizes the block and shifts each line's glyphs into place; it has to come
 * second, since alignment needs the finished line widths and the number of lines. MeasureText runs
 * the same path and keeps only the size, so measuring and drawing agree on where lines break.
 */
#include "engine/render_backend/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render_backend/utf8.h"

namespace parkade {
namespace {

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000; }

// Breaks into lines with pens measured from each line's left; alignment is applied afterwards.
void BreakLines(const Font& font, std::string_view text, float px, float maxWidth, bool wrap,
                TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    TextLine line;
    float pen = 0;
    uint32_t prev = 0;
    // The last break opportunity on the current line: glyph index where the next word starts
    // and the pen there.
    int breakGlyph = -1;
    float breakPen = 0, widthBeforeBreak = 0;

    // Closes the line before glyph nextFirst and opens the next one there. Clearing breakGlyph and
    // prev stops a break or a kerning pair from reaching across lines; pen and lastInkEnd are left
    // for the caller to reset or shift.
    auto endLine = [&](int nextFirst, float lineWidth) {
        line.glyphCount = nextFirst - line.firstGlyph;
        line.width = lineWidth;
        out.lines.push_back(line);
        line = TextLine{};
        line.firstGlyph = nextFirst;
        breakGlyph = -1;
        prev = 0;
    };

    size_t pos = 0;
    float lastInkEnd = 0;  // pen after the last non-space glyph of the line
    while (pos < text.size()) {
        uint32_t cp = NextCodepoint(text, pos);
        if (cp == '\r') continue;
        if (cp == '\n') {
            endLine(static_cast<int>(out.glyphs.size()), lastInkEnd);
            pen = lastInkEnd = 0;
            continue;
        }
        if (prev) pen += font.Kerning(prev, cp, px);
        float adv = font.Advance(cp, px);
        // A space moves the pen but is never tested for overflow, and line widths stop at the last
        // ink, so trailing spaces do not push centred or right-aligned text aside.
        if (IsSpace(cp)) {
            breakGlyph = static_cast<int>(out.glyphs.size());
            widthBeforeBreak = lastInkEnd;
            pen += adv;
            breakPen = pen;
            prev = cp;
            continue;
        }
        // The 0.01 absorbs rounding when the width came from measuring the same text. The last
        // condition gives a line at least one glyph, however narrow the rect.
        bool overflow = wrap && pen + adv > maxWidth + 0.01f &&
                        static_cast<int>(out.glyphs.size()) > line.firstGlyph;
        if (overflow) {
            if (breakGlyph > line.firstGlyph) {
                // Move the current word to a new line.
                int first = breakGlyph;
                // With a width of 50, 10 per character and no kerning, "abc def" overflows at e:
                // the first line keeps 3 glyphs and width 30, d moves from 40 to 0, and e lands at
                // 10.
                float shift = breakPen;
                endLine(first, widthBeforeBreak);
                for (size_t i = first; i < out.glyphs.size(); ++i) out.glyphs[i].pen.x -= shift;
                pen -= shift;
                lastInkEnd -= shift;
            } else {
                endLine(static_cast<int>(out.glyphs.size()), lastInkEnd);
                pen = lastInkEnd = 0;
            }
            if (pen == 0) prev = 0;
        }
        out.glyphs.push_back({cp, {pen, 0}});
        pen += adv;
        lastInkEnd = pen;
        prev = cp;
    }
    // Runs for empty text too, so there is at least one line and n - 1 in LayoutText stays at zero
    // or above.
    endLine(static_cast<int>(out.glyphs.size()), lastInkEnd);
}

}  // namespace

void LayoutText(const Font& font, std::string_view text, float px, const TextLayoutParams& p,
                TextLayout& out) {
    float maxWidth = std::isfinite(p.width) ? p.width : std::numeric_limits<float>::infinity();
    BreakLines(font, text, px, maxWidth, p.wrap && std::isfinite(p.width), out);
    float lineH = font.LineHeight(px) * p.lineSpacing;
    float ascent = font.Ascent(px);
    float n = static_cast<float>(out.lines.size());
    float blockH = font.Ascent(px) + font.Descent(px) + lineH * (n - 1);
    float blockW = 0;
    for (const TextLine& l : out.lines) blockW = std::max(blockW, l.width);
    out.size = {blockW, blockH};

    // Top of the block measured from the rect's bottom.
    float top = p.height;
    // A block 72 high in a rect of 100 gets its top at 86, leaving 14 above and 14 below.
    if (p.vAlign == VAlign::Middle) top = (p.height + blockH) * 0.5f;
    if (p.vAlign == VAlign::Bottom) top = blockH;
    float rectW = std::isfinite(p.width) ? p.width : blockW;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& l = out.lines[i];
        l.baseline = top - ascent - lineH * static_cast<float>(i);
        float x = 0;
        if (p.hAlign == HAlign::Center) x = (rectW - l.width) * 0.5f;
        if (p.hAlign == HAlign::Right) x = rectW - l.width;
        for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            out.glyphs[g].pen.x += x;
            out.glyphs[g].pen.y = l.baseline;
        }
    }
}

Vec2 MeasureText(const Font& font, std::string_view text, float px, float maxWidth,
                 float lineSpacing) {
    TextLayout layout;
    TextLayoutParams p;
    p.width = maxWidth;
    p.wrap = std::isfinite(maxWidth);
    p.lineSpacing = lineSpacing;
    LayoutText(font, text, px, p, layout);
    return layout.size;
}

}  // namespace parkade

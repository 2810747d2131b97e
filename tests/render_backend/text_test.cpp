/*
 * Covers the path from bytes to glyphs: UTF-8 decoding, measuring and laying out text, rasterising
 * single glyphs, and loading font files. The TextTest cases share one default FontSet, loaded
 * before the first of them and freed after the last. Layout works in a rectangle whose y grows
 * upwards from its bottom edge, so later lines have smaller baselines. Decoding and font loading
 * use plain tests, as they need no loaded font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render_backend/font.h"
#include "engine/render_backend/text_layout.h"
#include "engine/render_backend/utf8.h"

namespace parkade {
namespace {

TEST(Utf8, DecodesValidAndReplacesMalformedSequences) {
    struct Case { std::string_view text; std::vector<uint32_t> expected; };
    // A malformed sequence gives one replacement for each byte, since decoding resumes at the very
    // next byte: the three-byte surrogate yields three. The last literal is split because 'a' is a
    // hex digit and would otherwise join the escape before it.
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},                   // é
        {"\xE2\x82\xAC", {0x20AC}},             // €
        {"\xF0\x9F\x9A\x97", {0x1F697}},        // car emoji
        {"\xC3", {kReplacementChar}},           // truncated
        {"\xE2\x82", {kReplacementChar, kReplacementChar}},
        {"\xC0\xAF", {kReplacementChar, kReplacementChar}},  // overlong '/'
        {"\xED\xA0\x80", {kReplacementChar, kReplacementChar, kReplacementChar}},  // surrogate
        {"\xFF" "a", {kReplacementChar, 'a'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // NextCodepoint moves pos forward itself; it must advance even on bad input, or this loop
        // would never end.
        for (size_t pos = 0; pos < c.text.size();) got.push_back(NextCodepoint(c.text, pos));
        EXPECT_EQ(got, c.expected) << "input of " << c.text.size() << " bytes";
    }
}

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        fonts = FontSet::LoadDefault(error);
        ASSERT_TRUE(fonts) << error;
    }
    static void TearDownTestSuite() { fonts.reset(); }
    // The reference points into the shared set and is valid only until TearDownTestSuite resets
    // it.
    static const Font& Regular() { return fonts->Get(FontStyle::Regular); }
    static inline std::unique_ptr<FontSet> fonts;
};

TEST_F(TextTest, BoldIsWiderAndSizeScalesLinearly) {
    Vec2 r = MeasureText(Regular(), "Parking 123", 32);
    Vec2 b = MeasureText(fonts->Get(FontStyle::Bold), "Parking 123", 32);
    Vec2 r2 = MeasureText(Regular(), "Parking 123", 64);
    EXPECT_GT(r.x, 100);
    EXPECT_GT(b.x, r.x);
    EXPECT_NEAR(r2.x, 2 * r.x, 2.0f);
    EXPECT_NEAR(r2.y, 2 * r.y, 1.0f);
    EXPECT_NEAR(r.y, Regular().LineHeight(32), 0.01f);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    TextLayout layout;
    TextLayoutParams p;
    float wordW = MeasureText(Regular(), "level", 20).x;
    // Two words and a space need more than twice wordW, so a second word can't fit.
    p.width = wordW * 1.5f;  // room for one word per line
    LayoutText(Regular(), "level level level", 20, p, layout);
    ASSERT_EQ(layout.lines.size(), 3u);
    for (const TextLine& l : layout.lines) {
        // Five glyphs and the width of the bare word: the space at the break belongs to neither
        // line.
        EXPECT_EQ(l.glyphCount, 5);
        EXPECT_NEAR(l.width, wordW, 0.01f);
        EXPECT_FLOAT_EQ(layout.glyphs[l.firstGlyph].pen.x, 0);
    }
    EXPECT_GT(layout.lines[0].baseline, layout.lines[1].baseline) << "lines go down";

    // Half a word's width leaves no space to break at, so the word itself must be split and each
    // piece still fit.
    p.width = wordW * 0.5f;
    LayoutText(Regular(), "level", 20, p, layout);
    EXPECT_GE(layout.lines.size(), 2u);
    for (const TextLine& l : layout.lines) EXPECT_LE(l.width, p.width + 0.01f);

    p.wrap = false;
    // Without wrapping the width no longer breaks lines. The reused layout holds one line, so each
    // call replaces the earlier result.
    LayoutText(Regular(), "level level level", 20, p, layout);
    EXPECT_EQ(layout.lines.size(), 1u);
}

TEST_F(TextTest, NewlinesBreakAndAlignmentPlacesTheBlock) {
    TextLayout layout;
    TextLayoutParams p;
    p.width = 400;
    p.height = 200;
    p.hAlign = HAlign::Right;
    p.vAlign = VAlign::Bottom;
    LayoutText(Regular(), "ab\nc", 30, p, layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    const TextLine& last = layout.lines[1];
    // The rectangle's bottom is y = 0 and Descent is a positive distance, so the baseline sits
    // that far above it.
    EXPECT_NEAR(last.baseline, Regular().Descent(30), 0.01f) << "bottom line sits on the rect";
    EXPECT_NEAR(layout.glyphs[last.firstGlyph].pen.x + last.width, 400, 0.01f);

    p.hAlign = HAlign::Center;
    p.vAlign = VAlign::Middle;
    LayoutText(Regular(), "ab", 30, p, layout);
    float top = layout.lines[0].baseline + Regular().Ascent(30);
    float bottom = layout.lines[0].baseline - Regular().Descent(30);
    // Centred means the gap above, 200 − top, equals the gap below, bottom; hence the two add up
    // to the height. The next check does the same across the width of 400.
    EXPECT_NEAR(top + bottom, 200, 0.01f);
    EXPECT_NEAR(layout.glyphs[0].pen.x * 2 + layout.lines[0].width, 400, 0.01f);
}

TEST_F(TextTest, RasterisesInkForLettersAndNothingForSpace) {
    GlyphBitmap g = Regular().Rasterize('W', 24);
    EXPECT_GT(g.width, 10);
    EXPECT_GT(g.top, 10);
    int ink = 0;
    // Counts pixels more than half covered, so faint edges alone would not pass.
    for (uint8_t c : g.coverage) ink += c > 128;
    EXPECT_GT(ink, 20);
    // A space is a valid glyph with an empty bitmap, not an error.
    EXPECT_EQ(Regular().Rasterize(' ', 24).width, 0);
    EXPECT_TRUE(Regular().HasGlyph(0xE9));
}

TEST(Font, MissingOrBrokenFilesAreReported) {
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // A folder, an empty file and a file that is not a font are refused, not mapped and read.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "parkade_font_test";
    std::filesystem::create_directories(dir);
    // Opening for output creates the file, or empties one left by an interrupted run.
    std::ofstream(dir / "empty.ttf").close();
    std::ofstream(dir / "text.ttf") << "not a font, only some words in a file";
    // The empty name makes the path the folder itself.
    for (const char* name : {"", "empty.ttf", "text.ttf"}) {
        // Cleared on each pass, so that an earlier message can't satisfy the check below.
        error.clear();
        EXPECT_FALSE(Font::Load((dir / name).string(), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::filesystem::remove_all(dir);
    // Bytes already in memory are refused too, including none at all.
    EXPECT_FALSE(Font::FromBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, error));
    EXPECT_FALSE(Font::FromBytes({}, error));
}

}  // namespace
}  // namespace parkade

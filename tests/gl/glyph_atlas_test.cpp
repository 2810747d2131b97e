// The glyph atlas in a real GL context: it starts small and grows before it fills, and the glyphs
// it placed before a growth keep their texels and find them at their rescaled coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render_backend/gl/glyph_atlas.h"
#include "tests/gl_support/test_window.h"

namespace parkade {
namespace {

// The coverage the atlas holds for a glyph, read back from its texture.
std::vector<uint8_t> AtlasCoverage(const gl::GlyphAtlas& atlas, const gl::AtlasGlyph& g) {
    const std::vector<uint8_t> texels = atlas.ReadTexels();
    const long x0 = std::lround(g.u0 * static_cast<float>(atlas.width()));
    const long y0 = std::lround(g.v0 * static_cast<float>(atlas.height()));
    std::vector<uint8_t> out;
    if (texels.empty()) return out;
    for (long y = y0; y < y0 + g.height; ++y)
        for (long x = x0; x < x0 + g.width; ++x)
            out.push_back(texels[static_cast<size_t>(y * atlas.width() + x)]);
    return out;
}

TEST(GlyphAtlasGrowth, GlyphsPlacedBeforeEachGrowthKeepTheirTexels) {
    const bool es = std::getenv("PARKADE_TEST_GLES") != nullptr;
    TestWindow opened;
    ASSERT_NO_FATAL_FAILURE(OpenTestWindow(opened, 320, 240, es));
    const FontSet& fonts = *opened.fonts;
    const std::vector<uint8_t> expected =
        fonts.Get(FontStyle::Bold).Rasterize('g', 40.0f).coverage;
    ASSERT_FALSE(expected.empty());

    gl::GlyphAtlas atlas;
    EXPECT_LT(atlas.height(), atlas.width()) << "starts below its square size";
    atlas.BeginFrame();
    const gl::AtlasGlyph* g = atlas.Get(fonts, FontStyle::Bold, 40, 'g');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(AtlasCoverage(atlas, *g), expected);

    // Frames of ever larger letters until the atlas has grown to its largest size.
    std::vector<std::string> growths;
    for (int px = 60; px < 400 && atlas.width() < 2048; px += 4) {
        for (uint32_t c = 'A'; c <= 'Z'; ++c) atlas.Get(fonts, FontStyle::Regular, px, c);
        const int w = atlas.width(), h = atlas.height();
        atlas.BeginFrame();
        if (atlas.width() == w && atlas.height() == h) continue;
        const std::string size = std::to_string(atlas.width()) + "x" + std::to_string(atlas.height());
        growths.push_back(size);
        EXPECT_EQ(atlas.Get(fonts, FontStyle::Bold, 40, 'g'), g) << "kept across " << size;
        EXPECT_EQ(AtlasCoverage(atlas, *g), expected) << "texels after growing to " << size;
    }
    EXPECT_EQ(growths, (std::vector<std::string>{"1024x1024", "2048x2048"}));
}

}  // namespace
}  // namespace parkade

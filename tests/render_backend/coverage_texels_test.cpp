/*
 * Checks when a picture's colour can be dropped and its alpha kept alone: IsWhiteWithCoverage
 * decides from the RGBA bytes, and CoverageOf then pulls out one byte per texel.
 */
#include <gtest/gtest.h>

#include "engine/render_backend/coverage_texels.h"

namespace parkade {
namespace {

TEST(CoverageTexels, OnlyArtWhiteInEveryTexelKeepsItsCoverageAlone) {
    struct Case {
        const char* what;
        std::vector<uint8_t> rgba;
        bool coverageOnly;
    };
    const Case cases[] = {
        {"white, alpha varies", {255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255}, true},
        {"grey is colour", {255, 255, 255, 10, 200, 200, 200, 255}, false},
        {"an invisible texel's colour still counts", {255, 255, 255, 255, 0, 0, 0, 0}, false},
        {"one channel off white", {255, 255, 254, 255}, false},
        {"nothing", {}, false},
        {"not whole texels", {255, 255, 255, 255, 255}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWhiteWithCoverage(c.rgba), c.coverageOnly) << c.what;

    // Starts longer than the result and filled with other values, to show that old contents and
    // size are replaced.
    std::vector<uint8_t> out{9, 9, 9, 9, 9};
    CoverageOf(cases[0].rgba, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 128, 255}));
}

}  // namespace
}  // namespace parkade

// The tiles the interface layer is blended over: every pixel an item may draw is in exactly one
// run (blending a pixel twice would darken it), and runs stay inside the window.
#include "engine/render_backend/covered_tiles.h"

#include <gtest/gtest.h>

#include <limits>

namespace parkade {
namespace {

int RunsHolding(const std::vector<ScreenRect>& runs, Vec2 p) {
    int n = 0;
    for (const ScreenRect& r : runs) n += r.Contains(p) ? 1 : 0;
    return n;
}

TEST(CoveredTiles, EveryDrawnPixelIsBlendedOnceAndNothingLeavesTheWindow) {
    constexpr int kW = 100, kH = 60, kTile = 16;
    struct Case {
        const char* what;
        std::vector<ScreenRect> rects;
        float share;  // the share of the window the runs cover
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"nothing", {}, 0},
        {"empty and broken rectangles", {{10, 10, 0, 5}, {10, 10, 5, -1}, {nan, 0, 5, 5}}, 0},
        {"edges on tile edges touch no further tile", {{16, 16, 16, 16}}, 256.0f / 6000},
        {"overlapping panels", {{5, 5, 40, 20}, {30, 10, 30, 30}, {20, 12, 3, 3}}, -1},
        {"off the window's edges, last tiles cut to it",
         {{-20, -20, 30, 30}, {90, 50, 40, 40}},
         (16.0f * 16 + 20.0f * 12) / 6000},
        {"the whole window", {{0, 0, kW, kH}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScreenRect> runs;
        const float share = CoveredTiles(c.rects, kW, kH, kTile, runs);
        if (c.share >= 0) {
            EXPECT_NEAR(share, c.share, 1e-6f);
        }
        for (const ScreenRect& r : runs) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, kW);
            EXPECT_LE(r.y + r.height, kH);
        }
        float area = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Vec2 centre{x + 0.5f, y + 0.5f};
                const int held = RunsHolding(runs, centre);
                ASSERT_LE(held, 1) << x << "," << y;
                area += static_cast<float>(held);
                for (const ScreenRect& r : c.rects) {
                    if (r.Contains(centre)) {
                        ASSERT_EQ(held, 1) << x << "," << y;
                    }
                }
            }
        EXPECT_NEAR(area / (kW * kH), share, 1e-6f);
    }
}

}  // namespace
}  // namespace parkade

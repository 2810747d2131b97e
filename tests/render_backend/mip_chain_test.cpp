#include <gtest/gtest.h>

#include "engine/render_backend/mip_chain.h"

namespace parkade {
namespace {

TEST(MipChainTest, EachTexelIsTheRoundedMeanOfTheFourAboveItAndOddSidesRepeatTheirEdge) {
    // 3×2: the first level is 1×1 from the left 2×2 block.
    std::vector<uint8_t> rgba = {0,   0, 0, 0,   255, 100, 0, 255, 9, 9, 9, 9,
                                 255, 0, 0, 255, 255, 0,   1, 0,   9, 9, 9, 9};
    std::vector<uint8_t> out;
    HalveRgba(rgba, 3, 2, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{191, 25, 0, 128}));
    // 1×3 keeps its width of one and pairs rows 0 and 1.
    std::vector<uint8_t> column = {10, 10, 10, 10, 20, 20, 20, 20, 90, 90, 90, 90};
    HalveRgba(column, 1, 3, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{15, 15, 15, 15}));
}

}  // namespace
}  // namespace parkade

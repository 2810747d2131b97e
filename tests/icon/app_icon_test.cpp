/*
 * Draws the app icon at several sizes and samples pixels by relative position, so one set of
 * points checks the same design at each size.
 */
#include <gtest/gtest.h>

#include "game/icon/app_icon.h"

namespace parkade {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Fractions must stay below 1, since the index is unchecked; at size 16, (0.36, 0.70) truncates to
// pixel (5, 11), byte offset 724.
Rgba PixelAt(const ImageData& img, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(img.width));
    const int y = static_cast<int>(fy * static_cast<float>(img.height));
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(AppIcon, ReadsAsAWhitePOnBlueAtEverySize) {
    for (int size : {16, 32, 48, 256, 512}) {
        SCOPED_TRACE(size);
        const ImageData icon = DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // Fatal on mismatch, because PixelAt would read past the end of a short buffer.
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
        EXPECT_EQ(PixelAt(icon, 0, 0).a, 0);  // rounded corner
        const Rgba stem = PixelAt(icon, 0.36f, 0.70f), counter = PixelAt(icon, 0.51f, 0.42f),
                   field = PixelAt(icon, 0.80f, 0.80f);
        EXPECT_GT(stem.r, 230);
        EXPECT_GT(stem.b, 230);
        for (const Rgba& blue : {counter, field}) {
            EXPECT_EQ(blue.a, 255);
            // A ratio leaves the exact shade free yet still rejects white, whose channels are
            // equal.
            EXPECT_GT(blue.b, 2 * blue.r);
        }
    }
}

TEST(AppIcon, SizesOutsideTheRangeAreClamped) {
    EXPECT_EQ(DrawAppIcon(0).width, kAppIconMinSize);
    EXPECT_EQ(DrawAppIcon(100000).width, kAppIconMaxSize);
}

}  // namespace
}  // namespace parkade

// Rounding, approximate comparison and smooth-damp against the values scripts rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/math_util.h"

using namespace parkade;

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // The steering value: r rounded with halves to even.
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {-0.5f, 0}, {-1.5f, -2},
                          {12.5f, 12}, {37.5f, 38}, {-12.5f, -12}, {0.49f, 0}, {0.51f, 1},
                          {2.7f, 3},   {-2.7f, -3}, {100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RoundHalfToEven(c.in), c.out);
        EXPECT_EQ(RoundHalfToEvenInt(c.in), static_cast<int32_t>(c.out));
    }
}

TEST(Rounding, HalvesGoAwayFromZeroForCountedLabels) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{2.5, 3},  {-2.5, -3},  {0.5, 1},     {-0.5, -1}, {1.5, 2},
                          {2.49, 2}, {-2.51, -3}, {164.5, 165}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RoundHalfAwayFromZero(c.in), c.out);
    }
}

TEST(Approximately, CountsOnlyNegligibleDifferencesAsEqual) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {0, 0, true},
        {0, tiny, true},  // a few times the smallest positive float is still zero
        {0, 4 * tiny, true},
        {0, -4 * tiny, true},
        {0, 1e-30f, false},  // small, but not negligible: a wheel angle this size is not 0
        {0, 1e-7f, false},
        {1, 1 + 1e-7f, true},  // relative: a float step near 1
        {1000, 1000.0001f, true},
        {1000, 1000.01f, false},
        {1, 1.001f, false},
        {-5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Approximately(c.a, c.b), c.equal);
        EXPECT_EQ(Approximately(c.b, c.a), c.equal);
    }
}

TEST(SmoothDamp, ConvergesWithoutOvershootAndKeepsTheCallersVelocity) {
    struct Case {
        float from, to, smoothTime;
    };
    const Case cases[] = {{0, -16.38f, 0.05f}, {0, 11.47f, 0.1f}, {5, -5, 0.3f}, {-2, 7, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime);
        float x = c.from, v = 0;
        const float dir = c.to > c.from ? 1 : -1;
        float prev = x;
        for (int i = 0; i < 600; ++i) {  // ten seconds at 60 frames a second
            x = SmoothDamp(x, c.to, v, c.smoothTime, 1.0f / 60);
            EXPECT_LE((x - c.to) * dir, 1e-6f);   // never past the target
            EXPECT_GE((x - prev) * dir, -1e-6f);  // never backwards
            prev = x;
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
        EXPECT_NEAR(v, 0, 1e-2f);
    }
    // About the smoothing time to get most of the way there: after 4 smoothing times < 10% left.
    float x = 0, v = 0;
    for (int i = 0; i < 24; ++i) x = SmoothDamp(x, 10, v, 0.1f, 1.0f / 60);
    EXPECT_GT(x, 9);
    // No time, no move; the velocity is the caller's.
    v = 3;
    EXPECT_EQ(SmoothDamp(2, 10, v, 0.1f, 0), 2.0f);
    Vec3 pv{};
    Vec3 p = SmoothDamp(Vec3{0, 0, 0}, Vec3{1, -1, 2}, pv, 0.1f, 1.0f / 60);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.y, 0);
    EXPECT_GT(pv.z, 0);
}

}  // namespace

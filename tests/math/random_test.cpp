// The seedable random source: ranges as the game uses them and repeatable runs.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/math/random.h"

using namespace parkade;

namespace {

// Range leaves its upper bound out, so Range(1, 3) gives 1 or 2. Over 10000 fair draws the
// standard deviation of each count is 50, so a tolerance of 300 is six deviations wide.
TEST(RandomRange, OneOrTwoWithEqualChance) {
    Random r(7);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(1, 3);  // the bonus factor: 1 or 2
        ASSERT_TRUE(v == 1 || v == 2) << v;
        ++counts[v];
    }
    EXPECT_NEAR(counts[1], 5000, 300);
    EXPECT_NEAR(counts[2], 5000, 300);
}

TEST(RandomRange, EdgesOfTheRange) {
    Random r(1);
    struct Case {
        int32_t lo, hi;
    };
    // INT_MIN to INT_MAX spans 4294967295 values, more than an int32_t can hold, while {0, 1} and
    // {INT_MAX - 1, INT_MAX} each leave just one possible result.
    const Case cases[] = {{0, 1}, {-5, -2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {-3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi);
        for (int i = 0; i < 200; ++i) {
            int32_t v = r.Range(c.lo, c.hi);
            EXPECT_GE(v, c.lo);
            EXPECT_LT(v, c.hi);
        }
    }
    EXPECT_EQ(r.Range(5, 5), 5);  // empty: the lower end
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = r.Range(-1.5f, 2.0f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST(RandomSeed, SameSeedSameRun) {
    auto run = [](uint64_t seed) {
        Random r(seed);
        std::vector<int32_t> v;
        for (int i = 0; i < 32; ++i) v.push_back(r.Range(0, 1000));
        return v;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
    Random r(42);
    // A draw first moves the state on, so the comparison below shows whether Seed really went back
    // to the start.
    r.Range(0, 10);
    r.Seed(42);  // re-seeding starts the same run again
    Random fresh(42);
    EXPECT_EQ(r.Next(), fresh.Next());
}

}  // namespace

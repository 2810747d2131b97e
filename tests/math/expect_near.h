#pragma once
// Component-wise comparison of vectors for the math, transform and hierarchy tests.
#include <gtest/gtest.h>

#include "engine/math/vec.h"

namespace parkade::testing {

inline void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace parkade::testing

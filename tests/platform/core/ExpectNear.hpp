#pragma once

#include "platform/core/Vector3.hpp"

#include <gtest/gtest.h>

// Each coordinate within tolerance, the two vectors printed on a miss.
inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected,
                       double tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

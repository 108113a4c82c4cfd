/*
 * Pins the easing curves at chosen points, on both sides of one arc boundary and outside the range
 * 0 to 1.
 */
#include "widgets/utils/Easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Quillon::Utils::Easing;

TEST(Easing, KnownValues) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Worked by hand: 0.2 lies in the first arc, 7.5625 * 0.04 = 0.3025, and expo at 0.5 is 1 -
    // 2^-5 = 0.96875.
    const std::vector<Case> cases = {
        {"bounce 0", Easing::EaseOutBounce(0.0f), 0.0f},
        {"bounce 0.2, first arc", Easing::EaseOutBounce(0.2f), 0.3025f},
        {"bounce 0.5, second arc", Easing::EaseOutBounce(0.5f), 0.765625f},
        {"bounce 0.8, third arc", Easing::EaseOutBounce(0.8f), 0.94f},
        {"bounce 1, last arc", Easing::EaseOutBounce(1.0f), 1.0f},
        {"expo 0", Easing::EaseOutExpo(0.0f), 0.0f},
        {"expo 0.5", Easing::EaseOutExpo(0.5f), 0.96875f},
        {"expo 0.9", Easing::EaseOutExpo(0.9f), 0.998046875f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    }
    // The formula alone would give 1 - 2^-10, about 0.99902, at 1, so the exact end value needs a
    // case of its own.
    EXPECT_EQ(Easing::EaseOutExpo(1.0f), 1.0f) << "exactly 1 only at 1";
    EXPECT_LT(Easing::EaseOutExpo(0.9999f), 1.0f);
}

TEST(Easing, BounceThirdBoundary) {
    // The float nearest 2.5 / 2.75 lies above the double bound: it takes the last arc, the float
    // just below it the third.
    const float bound = 2.5f / 2.75f;
    ASSERT_GT(static_cast<double>(bound), 2.5 / 2.75);
    const float lastArc = bound - 2.625f / 2.75f;
    EXPECT_FLOAT_EQ(Easing::EaseOutBounce(bound), 7.5625f * lastArc * lastArc + 0.984375f);
    const float below = std::nextafter(bound, 0.0f);
    const float thirdArc = below - 2.25f / 2.75f;
    EXPECT_FLOAT_EQ(Easing::EaseOutBounce(below), 7.5625f * thirdArc * thirdArc + 0.9375f);
}

// At -1 the formulas simply run on: 7.5625 * (-1)^2 = 7.5625, and 1 - 2^10 = -1023.
TEST(Easing, ArgumentsOutsideTheRangeAreNotClamped) {
    EXPECT_FLOAT_EQ(Easing::EaseOutBounce(-1.0f), 7.5625f);
    EXPECT_FLOAT_EQ(Easing::EaseOutExpo(-1.0f), -1023.0f);
}

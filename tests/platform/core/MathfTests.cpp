/*
 * Checks the scalar helpers, vector arithmetic and color conversion against values worked out by
 * hand. Most weight lies on the edges: factors outside 0 to 1, empty ranges, halves, and floats
 * too large for an int or not numbers at all.
 */
#include "platform/core/Color.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Vector3.hpp"

#include "ExpectNear.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace platform;

// The clamped and unclamped forms get the same factor: from 2 to 4 at 1.5, Lerp stops at 4 while
// LerpUnclamped goes on to 5. MoveTowards takes its step as a distance, so it goes down as well as
// up, from 1 to 0.5.
TEST(Mathf, ScalarHelpers) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    const std::vector<Case> cases = {
        {"Lerp clamps above", Lerp(2, 4, 1.5f), 4},
        {"Lerp clamps below", Lerp(2, 4, -1), 2},
        {"LerpUnclamped extrapolates", LerpUnclamped(2, 4, 1.5f), 5},
        {"Clamp01 high", Clamp01(3), 1},
        {"Clamp01 low", Clamp01(-0.5f), 0},
        {"Clamp inside", Clamp(0.3f, 0.0f, 1.0f), 0.3f},
        {"Repeat wraps negative", Repeat(-1, 4), 3},
        {"Repeat wraps beyond", Repeat(9, 4), 1},
        {"Repeat at the length", Repeat(4, 4), 0},
        {"MoveTowards stops at the target", MoveTowards(1, 2, 5), 2},
        {"MoveTowards steps down", MoveTowards(1, -2, 0.5f), 0.5f},
        {"InverseLerp", InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp of an empty range", InverseLerp(2, 2, 3), 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    }
}

// Halves go to the even integer, here once down and once up, so 12.5 and 13.5 end two apart.
TEST(Mathf, RoundToIntTakesHalvesToEven) {
    EXPECT_EQ(RoundToInt(12.5f), 12);
    EXPECT_EQ(RoundToInt(13.5f), 14);
    EXPECT_EQ(RoundToInt(-0.5f), 0);
    EXPECT_EQ(RoundToInt(2.6f), 3);
}

// Past the integers' range a float has no integer to become: it stops at the nearest end.
TEST(Mathf, RoundToIntStopsAtTheIntegersRange) {
    // A float cannot hold this value: 2147483648 is the nearest one and already out of range. The
    // largest float below it is 2147483520, which must come through unchanged.
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<float, int>> cases = {
        {3e9f, Most},
        {2147483648.0f, Most},
        {Infinity, Most},
        {-3e9f, Least},
        {-2147483648.0f, Least},
        {-Infinity, Least},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {2147483520.0f, 2147483520},
    };
    for (const auto& [value, expected] : cases) {
        // Read at run time, as the app's values are, not folded by the compiler.
        volatile float input = value;
        EXPECT_EQ(RoundToInt(input), expected) << value;
    }
}

// The 3-4-5 triangle gives an exact distance. Lerp holds a factor of 2 at the end point, and a
// zero vector normalizes to itself.
TEST(Vector3, DistanceLerpMoveTowards) {
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

// Both ends of the byte range are covered: 0 gives 0 and 255 gives 1, with 51 / 255 = 0.2 between
// them.
TEST(Color, LerpClampsAndBytesConvert) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    EXPECT_EQ(Color::FromBytes(255, 0, 51, 255), Color(1, 0, 0.2f, 1));
}

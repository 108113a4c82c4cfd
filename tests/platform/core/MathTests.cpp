/*
 * Pins down the conventions of the math types with small hand-checked values: which helpers clamp,
 * which way rotations turn, the order in which Euler angles and TRS parts apply, and the depth
 * range of a projection. Degenerate input gets a defined answer throughout: an empty range, a zero
 * vector, opposite directions and a singular matrix. Rounded results are compared within a
 * tolerance, while values that must come out unchanged are compared exactly.
 */
#include "platform/core/Color.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Checks the coordinates one by one, so a failure names the axis, and prints both vectors whole.
// Callers pass a wider tolerance where several rounded steps add up.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}
} // namespace

// Each row is computed while the table is built and compared in the loop, where its text names the
// failing one. Repeat keeps its result below the length: -1 becomes 3, 9 becomes 1 and 4 itself
// becomes 0. An empty InverseLerp range yields 0 where a plain division would divide by zero.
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

// A half goes to its even neighbour, so 12.5 goes down to 12 but 13.5 goes up to 14; rounding
// halves away from zero would give 13 and -1 in the first and third lines.
TEST(Mathf, RoundToIntTakesHalvesToEven) {
    EXPECT_EQ(RoundToInt(12.5f), 12);
    EXPECT_EQ(RoundToInt(13.5f), 14);
    EXPECT_EQ(RoundToInt(-0.5f), 0);
    EXPECT_EQ(RoundToInt(2.6f), 3);
}

// MoveTowards covers 3 of 10 units, but with the target 1 unit away it lands on it exactly and
// does not overshoot. Normalizing a zero vector gives zero back, so no NaN from a zero length
// spreads. The cross product fixes the handedness of the axes.
TEST(Vector3, DistanceLerpMoveTowards) {
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

// Quarter turns fix the sense of rotation: about up, forward goes to right; about right, up goes
// to forward.
TEST(Quaternion, RotationsFollowTheSceneAxes) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // Z first, then X, then Y.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                                Quaternion::AngleAxis(20, Vector3::Right()) *
                                Quaternion::AngleAxis(10, Vector3::Forward());
    // Euler takes its angles as x 20, y 30, z 10, whereas the product is applied from right to
    // left, so the turn about forward comes first.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(20, 30, 10), composed), 0, 1e-3);
}

// One rotation has several sets of angles: {350, 5, 180} is the same turn as {190, 185, 0}. The
// loop therefore compares rotations and leaves the choice of angles free.
TEST(Quaternion, EulerAnglesReadBack) {
    const std::vector<Vector3> cases = {
        {10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}, {0, 0, 90}};
    for (const Vector3& degrees : cases) {
        const Vector3 back = Quaternion::Euler(degrees).EulerAngles();
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(degrees)), 0, 1e-2)
            << degrees << " read back as " << back;
    }
    // For a plain case the very same numbers are expected back.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

// The list includes straight up and almost straight down, where the direction is parallel or
// nearly so to the up axis and a cross product of the two gives no usable side axis.
TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    const std::vector<Vector3> directions = {
        {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        ExpectNear(q * Vector3::Forward(), direction.Normalized(), 1e-4f);
    }
    // For a level direction the result must also stay upright, without roll.
    const Quaternion level = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(level * Vector3::Up(), Vector3::Up());
    // A zero vector points nowhere, so the answer is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

// Halfway through a 90 degree turn is 45 degrees.
TEST(Quaternion, SlerpAndFromTo) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())),
        0, 1e-2);
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3(1, 0, 0), {0, 1, 0});
    // Opposite vectors have a zero cross product and many possible axes, so the check is where the
    // vector lands, not which axis was used.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
}

// A point is scaled first, then rotated, then moved; the expected value is built in that order
// from the separate parts.
TEST(Matrix4, TrsInverseAndProjection) {
    const Matrix4 m = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(10, 50, 20), {2, 3, 4});
    const Vector3 p{0.5f, -1.5f, 2.0f};
    ExpectNear(m.MultiplyPoint3x4(p),
               Vector3(1, 2, 3) + Quaternion::Euler(10, 50, 20) * Vector3::Scale({2, 3, 4}, p),
               1e-4f);
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
    const Matrix4 identity = m * m.Inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(identity.m[static_cast<std::size_t>(i)],
                    Matrix4::Identity().m[static_cast<std::size_t>(i)], 1e-4)
            << i;
    }
    // Depth runs from -1 at the near plane, 0.5, to 1 at the far plane, 100, for points on
    // positive z.
    const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 100}).z, 1, 1e-4);
    // A scale of 0 on x flattens space and cannot be undone; Inverse answers with the identity.
    EXPECT_EQ(Matrix4::Scaling({0, 1, 1}).Inverse(), Matrix4::Identity()) << "singular";
}

// A factor of 2 counts as 1, which gives white. Bytes are divided by 255, so 51 becomes 0.2.
TEST(Color, LerpClampsAndBytesConvert) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    EXPECT_EQ(Color::FromBytes(255, 0, 51, 255), Color(1, 0, 0.2f, 1));
}

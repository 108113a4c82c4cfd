/*
 * Fixes the rotation conventions: angles in degrees, the sense of a turn about each axis, and the
 * order of Euler angles. Most checks turn a vector or measure the angle between two rotations, so
 * they do not depend on how a quaternion stores its numbers.
 */
#include "platform/core/Quaternion.hpp"

#include "ExpectNear.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

// Euler must agree with single-axis turns, both alone and multiplied together, where the rightmost
// factor acts first.
TEST(Quaternion, RotationsFollowTheSceneAxes) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // Z first, then X, then Y.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                                Quaternion::AngleAxis(20, Vector3::Right()) *
                                Quaternion::AngleAxis(10, Vector3::Forward());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(20, 30, 10), composed), 0, 1e-3);
}

// Read-back angles may differ from those put in and still mean the same turn, so they are
// converted again and compared as rotations.
TEST(Quaternion, EulerAnglesReadBack) {
    const std::vector<Vector3> cases = {
        {10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}, {0, 0, 90}};
    for (const Vector3& degrees : cases) {
        const Vector3 back = Quaternion::Euler(degrees).EulerAngles();
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(degrees)), 0, 1e-2)
            << degrees << " read back as " << back;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

// Lengths do not matter: {1, 1, 1} is compared in normalized form. The vertical directions are the
// hard ones, since the up axis then gives no hint of roll.
TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    const std::vector<Vector3> directions = {
        {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        ExpectNear(q * Vector3::Forward(), direction.Normalized(), 1e-4f);
    }
    const Quaternion level = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(level * Vector3::Up(), Vector3::Up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, SlerpAndFromTo) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())),
        0, 1e-2);
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3(1, 0, 0), {0, 1, 0});
    // A half turn, for which the two vectors alone do not settle an axis.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
}

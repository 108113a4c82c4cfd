/*
 * Checks how a transform matrix is composed, undone and projected, always against a result reached
 * another way.
 */
#include "platform/core/Matrix4.hpp"

#include "ExpectNear.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(Matrix4, TrsInverseAndProjection) {
    const Matrix4 m = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(10, 50, 20), {2, 3, 4});
    const Vector3 p{0.5f, -1.5f, 2.0f};
    ExpectNear(m.MultiplyPoint3x4(p),
               Vector3(1, 2, 3) + Quaternion::Euler(10, 50, 20) * Vector3::Scale({2, 3, 4}, p),
               1e-4f);
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
    // All sixteen entries are compared, so an error that one sample point would miss still shows.
    const Matrix4 identity = m * m.Inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(identity.m[static_cast<std::size_t>(i)],
                    Matrix4::Identity().m[static_cast<std::size_t>(i)], 1e-4)
            << i;
    }
    // The near plane at 0.5 maps to -1 and the far plane at 100 to 1.
    const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 100}).z, 1, 1e-4);
    // With x scaled to 0 no inverse exists, and the identity is returned.
    EXPECT_EQ(Matrix4::Scaling({0, 1, 1}).Inverse(), Matrix4::Identity()) << "singular";
}

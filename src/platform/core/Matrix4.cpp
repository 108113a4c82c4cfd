/*
 * Builds transforms and projections as 4x4 matrices, then applies, multiplies, transposes and
 * inverts them. The builders fill in an identity matrix, except that the perspective one clears it
 * first. Points are column vectors, so in a product the right-hand factor acts first.
 */
#include "platform/core/Matrix4.hpp"

#include <cmath>

namespace platform {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion, since nothing here divides by its length. For 90 degrees about Z, z
// and w are 0.7071, so zz and wz are 0.5 and column 0 becomes (0, 1, 0): X turns to Y.
Matrix4 Matrix4::Rotation(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 r;
    r.At(0, 0) = 1.0f - 2.0f * (yy + zz);
    r.At(0, 1) = 2.0f * (xy - wz);
    r.At(0, 2) = 2.0f * (xz + wy);
    r.At(1, 0) = 2.0f * (xy + wz);
    r.At(1, 1) = 1.0f - 2.0f * (xx + zz);
    r.At(1, 2) = 2.0f * (yz - wx);
    r.At(2, 0) = 2.0f * (xz - wy);
    r.At(2, 1) = 2.0f * (yz + wx);
    r.At(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4 Matrix4::Scaling(Vector3 s) {
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotation(q);
    // Scaling the rotation's columns equals multiplying by the scale matrix on the right, so scale
    // acts along the axes before they are turned.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDegrees * Deg2Rad * 0.5f);
    Matrix4 r;
    // The identity's 1 at (3, 3) has to go, or w would be the depth plus one.
    r.m = {};
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // The camera looks along +Z, so visible depths are positive.
    r.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With near 1 and far 3 the two depth entries are 2 and -3: depth 1 gives -1 / 1 = -1, and
    // depth 3 gives 3 / 3 = 1.
    r.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r.At(3, 2) = 1.0f;
    return r;
}

// Maps the box to -1..1 on each axis, with depth growing along +Z as in Perspective. For left 0
// and right 1920, x = 960 gives 960 * 2 / 1920 - 1 = 0. Opposite sides must differ, or the
// divisions are by zero.
Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float zNear,
                              float zFar) {
    Matrix4 r;
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = 2.0f / (zFar - zNear);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A w of zero has no finite image, so the undivided point is returned.
    return w != 0.0f ? affine / w : affine;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r.At(row, column) = At(column, row);
        }
    }
    return r;
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
    double a[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[row][column] = At(row, column);
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    }
    // Each pass turns one column of the left half into the identity's; after four, the right half
    // holds the inverse.
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(a[row][column]) > std::abs(a[pivot][column])) {
                pivot = row;
            }
        }
        // The limit is absolute, so an axis scaled by 1e-13 counts as singular too.
        if (std::abs(a[pivot][column]) < 1e-12) {
            return Identity();
        }
        if (pivot != column) {
            for (int k = 0; k < 8; ++k) {
                std::swap(a[pivot][k], a[column][k]);
            }
        }
        const double scale = 1.0 / a[column][column];
        for (int k = 0; k < 8; ++k) {
            a[column][k] *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row != column && a[row][column] != 0.0) {
                // Copied first, because the loop below overwrites this entry when k reaches
                // column.
                const double factor = a[row][column];
                for (int k = 0; k < 8; ++k) {
                    a[row][k] -= factor * a[column][k];
                }
            }
        }
    }
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r.At(row, column) = static_cast<float>(a[row][column + 4]);
        }
    }
    return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            r.At(row, column) = sum;
        }
    }
    return r;
}

} // namespace platform

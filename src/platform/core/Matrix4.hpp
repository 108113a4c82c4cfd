#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <array>

namespace platform {

// A 4x4 float matrix stored column-major (m[column * 4 + row]), the layout OpenGL reads.
// Points are column vectors: MultiplyPoint(p) = M * (p, 1).
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Rotation(Quaternion q);
    static Matrix4 Scaling(Vector3 s);
    // Translation * Rotation * Scale.
    static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // OpenGL clip space (z in -1..1) for a camera that looks along its +Z.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear,
                                float zFar);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }
    const float* Data() const { return m.data(); }

    Vector3 MultiplyPoint(Vector3 p) const;    // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine part only
    Vector3 MultiplyVector(Vector3 v) const;   // rotation and scale only
    // General inverse; the identity when the matrix is singular.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
    Vector3 GetTranslation() const { return {m[12], m[13], m[14]}; }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    friend bool operator==(const Matrix4& a, const Matrix4& b) = default;
};

} // namespace platform

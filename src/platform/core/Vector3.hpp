/*
 * Provides the three-component float vector used for positions, directions and scales, as a plain
 * value type like Vector2. Directions are not kept at unit length: code that needs one calls
 * Normalized and has to expect the zero vector back. Products come in three kinds, Dot for a
 * number, Cross for a perpendicular and Scale for each component by itself.
 */
#pragma once

#include "platform/core/Mathf.hpp"
#include "platform/core/Vector2.hpp"

#include <cmath>
#include <ostream>

namespace platform {

// Axes follow the scene's convention: +X right, +Y up, +Z forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 converts silently wherever a Vector3 is expected, with z at 0.
    constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root, which is enough for comparing lengths or testing for zero.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; a vector too short to have one becomes zero.
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: Cross(Up(), Forward()) is Right(), and swapping
    // them gives Left().
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    // Values of t outside 0..1 extrapolate: 1.5 lands half the distance beyond b, where Lerp would
    // stop at b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        const Vector3 delta = target - current;
        const float distance = delta.Magnitude();
        // The last step returns target exactly, so a caller can test for arrival with ==. A
        // negative maxDistance moves away from target, except when both points coincide and there
        // is no direction to take.
        if (distance <= maxDistance || distance == 0.0f) {
            return target;
        }
        return current + delta * (maxDistance / distance);
    }
    // Angle between two directions in degrees, 0..180.
    static float Angle(Vector3 a, Vector3 b) {
        // One root over the product of both squared lengths replaces two separate roots. For (1,
        // 0, 0) and (0, 2, 0) it is 2, the dot product is 0 and the angle 90.
        const float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // Inputs with almost no length give 0 rather than a division by zero. The clamp is needed
        // because rounding can push the quotient just past 1, where acos returns NaN.
        return d < 1e-15f ? 0.0f : std::acos(Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Rad2Deg;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    friend std::ostream& operator<<(std::ostream& os, Vector3 v) {
        return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    }
};

} // namespace platform

/*
 * Provides a two-component float vector as a plain value type, with its arithmetic, interpolation
 * and stream output. The functions return new vectors, and only the compound assignments change
 * their operand. Lerp and MoveTowards differ in their last argument: a fraction of the way for the
 * first, a distance for the second.
 */
#pragma once

#include "platform/core/Mathf.hpp"

#include <cmath>
#include <ostream>

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Lengths up to 1e-5 count as zero, which avoids dividing by almost nothing; (3, 4) has
        // length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        const Vector2 delta = target - current;
        const float distance = delta.Magnitude();
        // Returning target itself makes the arrival exact, free of rounding. The zero test matters
        // for a negative maxDistance, which would otherwise divide by zero here.
        if (distance <= maxDistance || distance == 0.0f) {
            return target;
        }
        // From (0, 0) towards (6, 8) with maxDistance 5, the distance is 10 and the factor 0.5,
        // giving (3, 4).
        return current + delta * (maxDistance / distance);
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares the components exactly, without a tolerance, so results of rounded arithmetic may
    // differ.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
    friend std::ostream& operator<<(std::ostream& os, Vector2 v) {
        return os << '(' << v.x << ", " << v.y << ')';
    }
};

} // namespace platform

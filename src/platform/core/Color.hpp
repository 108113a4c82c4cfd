/*
 * A small colour value type whose arithmetic treats alpha like the other three channels.
 */
#pragma once

#include "platform/core/Mathf.hpp"

#include <ostream>

namespace platform {

// RGBA, four floats nominally in 0..1 (not clamped).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is opaque black, unlike Clear, whose alpha is 0.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // From 8-bit channels, as colours are usually written (0xRR, 0xGG, 0xBB, 0xAA).
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Maps 0 to 0 and 255 to 1, so 51 gives 0.2; bytes outside 0..255 give channels outside
        // 0..1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // t is clamped first, so the result never goes past either end: from 0.2 to 0.6, t = 0.5 gives
    // 0.4 and t = 3 gives 0.6.
    static Color Lerp(Color x, Color y, float t) {
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled as well: White times 0.5 is a half-transparent grey.
    friend constexpr Color operator*(Color x, float s) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    // Compares the floats exactly, so computed colours may differ by rounding.
    friend constexpr bool operator==(Color x, Color y) = default;
    friend std::ostream& operator<<(std::ostream& os, Color c) {
        return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
    }
};

} // namespace platform

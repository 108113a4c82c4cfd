#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Scalar helpers shared by the vector, rotation and colour types.
namespace platform {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Linear interpolation with the factor clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

// Wraps t into [0, length): Repeat(-1, 4) == 3.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Moves current toward target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

// Rounds halves to the even neighbour (12.5 -> 12, 13.5 -> 14). Beyond the range of int it
// gives the nearest end, and 0 for NaN: a float-to-int cast out of range is undefined.
inline int RoundToInt(float value) {
    const float rounded = std::nearbyint(value);
    if (std::isnan(rounded)) {
        return 0;
    }
    // 2^31, the first float past the largest int (which a float cannot hold exactly).
    constexpr float Limit = 2147483648.0f;
    if (rounded >= Limit) {
        return std::numeric_limits<int>::max();
    }
    if (rounded < -Limit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

} // namespace platform

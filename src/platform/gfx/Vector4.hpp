/*
 * Plain value type of four floats that compares member by member and prints as (x, y, z, w); a
 * colour converts only explicitly, its r, g, b and a landing in x, y, z and w.
 */
#pragma once
#include "platform/core/Color.hpp"

#include <ostream>

namespace platform {

// Four floats handed to shaders (directions, packed parameters).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;
    friend std::ostream& operator<<(std::ostream& os, Vector4 v) {
        return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
    }
};

} // namespace platform

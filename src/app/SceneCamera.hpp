// Where the app's one camera stands, and where a point of the scene falls in the 1920x1080
// reference frame of the canvas, so that canvas labels sit on the organs they name.
#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

#include <cmath>

namespace SceneCamera {
// The scene is laid out in layout units and built WorldScale times larger: a particle's wobble,
// up to a world unit, then stays small beside the organs. The camera stands as far back in the
// same proportion, so the picture is the layout's.
inline constexpr float WorldScale = 4.0f;
inline constexpr platform::Vector3 World(platform::Vector3 layout) {
    return layout * WorldScale;
}

// In layout units, as ViewCentre.
inline constexpr platform::Vector3 Position{0.0f, 0.0f, -10.0f};
inline constexpr float FieldOfView = 40.0f; // vertical, degrees
// The middle of the view area left of the amounts panel, on the plane z = 0.
inline constexpr platform::Vector3 ViewCentre{-2.76f, -0.05f, 0.0f};

// The vertical field of view, in degrees, on a screen of the given aspect ratio (width over
// height): a screen narrower than 16:9 shows the reference frame in a band across its middle
// (the canvas fits it whole), so the view opens up to keep the frame's height at FieldOfView.
inline float FieldOfViewFor(float aspect) {
    constexpr float Reference = 16.0f / 9.0f;
    if (!(aspect > 0.0f) || aspect >= Reference) {
        return FieldOfView;
    }
    constexpr float Degrees = 180.0f / 3.14159265f;
    const float halfHeight = std::tan(FieldOfView * 0.5f / Degrees) * Reference / aspect;
    return 2.0f * std::atan(halfHeight) * Degrees;
}

// Of a point in layout units (a world point divided by WorldScale). The camera looks along +z
// with y up; the canvas's y grows downwards.
inline platform::Vector2 ReferencePixel(platform::Vector3 layout) {
    const float depth = layout.z - Position.z;
    const float halfHeight = std::tan(FieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float x = (layout.x - Position.x) / depth / halfHeight;
    const float y = (layout.y - Position.y) / depth / halfHeight;
    return {960.0f + x * 540.0f, 540.0f - y * 540.0f};
}
} // namespace SceneCamera

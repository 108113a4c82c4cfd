// Where the app's one camera stands and how it sees: the picture of the scene frame (see
// SceneFrame.hpp), drawn where the simulation screen places that frame.
#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

namespace SceneCamera {
// The scene is laid out in layout units and built WorldScale times larger: a particle's wobble,
// up to a world unit, then moves it by a sixth of its radius, so that particles resting side by
// side in an organ never cover each other. The camera stands as far back in the same proportion,
// so the picture is the layout's.
inline constexpr float WorldScale = 80.0f;
inline constexpr platform::Vector3 World(platform::Vector3 layout) {
    return layout * WorldScale;
}

// In layout units, as ViewCentre.
inline constexpr platform::Vector3 Position{0.0f, 0.0f, -10.0f};
inline constexpr float FieldOfView = 40.0f; // vertical, degrees
// The middle of the view area left of the amounts panel, on the plane z = 0.
inline constexpr platform::Vector3 ViewCentre{-2.76f, -0.05f, 0.0f};

} // namespace SceneCamera

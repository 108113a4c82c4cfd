#pragma once
// The demo scene the program opens on until the app's screens exist: three lit organ-like
// meshes with the subsurface scattering effect, a vessel, a polyline drawn twice from one
// shared point list, and a French paragraph in the three weights of Open Sans.
#include "platform/core/Color.hpp"
#include "platform/gfx/ScreenRect.hpp"

namespace platform {
class Scene;
}

struct DemoOptions {
    bool scattering = true;
};

// Where things are, in the 1920x1080 reference frame (tests look there).
struct DemoLayout {
    static constexpr platform::ScreenRect TextPanel{48, 48, 700, 600};
    // The polyline's colour, and a point it passes through.
    static constexpr platform::Color CurveColor{0.1f, 0.85f, 0.25f, 1.0f};
    static constexpr float CurveX = 160;
    static constexpr float CurveY = 900;
    // The second curve drawn from the same points, lower down.
    static constexpr platform::Color EchoColor{0.35f, 0.6f, 1.0f, 1.0f};
    static constexpr float EchoDrop = 90;
};

void BuildDemoScene(platform::Scene& scene, const DemoOptions& options = {});

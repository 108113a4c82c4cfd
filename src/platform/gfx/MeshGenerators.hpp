#pragma once
// Generators for the smooth shapes an anatomy is made of. Every mesh comes out with
// normals, texture coordinates and outward-facing triangles.
#include "platform/gfx/Mesh.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A smooth bulge on a sphere: radius grows by `height` (a fraction) at `direction`,
// fading over `width` radians.
struct SurfaceBump {
    Vector3 direction;
    float height = 0;
    float width = 0.5f;
};

// Radius factor of a sphere with bumps, for DeformedSphere.
float BumpedRadius(const std::vector<SurfaceBump>& bumps, Vector3 unitDirection);

struct MeshGenerators {
    // segments (around Y) >= 3 and rings (pole to pole) >= 2; smaller values are raised.
    static std::shared_ptr<Mesh> Ellipsoid(Vector3 radii, int segments = 48, int rings = 32);

    // An ellipsoid whose radius in each direction is multiplied by radiusFactor(direction).
    static std::shared_ptr<Mesh>
    DeformedSphere(Vector3 radii, const std::function<float(Vector3 unitDirection)>& radiusFactor,
                   int segments = 48, int rings = 32);

    // A tube swept along path (two points or more) with one radius per point, closed by
    // flat caps when capped. Throws std::invalid_argument naming the fault otherwise.
    static std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& path,
                                      const std::vector<float>& radii, int sides = 24,
                                      bool capped = true);
};

} // namespace platform

/*
 * Checks generated ellipsoids, deformed spheres and tubes through their geometry: size, triangle
 * count, normals and winding. One helper does the shared work: it takes a mesh and a function that
 * gives, for a point on the surface, a reference point inside the shape, and so tells outward from
 * inward. Tubes are split into side and caps, because each part needs a different reference point.
 */
#include "platform/gfx/MeshGenerators.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// Every triangle's face normal (clockwise from outside, left-handed) must agree with the
// vertex normals and point away from the shape's inside.
void ExpectOutwardAndConsistent(const Mesh& mesh, const std::function<Vector3(Vector3)>& inside) {
    // Normals and uv run parallel to the vertices, so one index serves all three. A failed ASSERT
    // returns from this helper only, and the calling test goes on.
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int checked = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[t]];
        const Vector3 b = mesh.vertices[mesh.indices[t + 1]];
        const Vector3 c = mesh.vertices[mesh.indices[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // The cross product's length is twice the triangle's area; near zero its direction means
        // nothing, so such a triangle cannot be judged.
        if (face.Magnitude() < 1e-7f) {
            continue; // pole triangles are degenerate
        }
        // The line from the inside point to the centroid serves as the outward direction, and the
        // face normal must lie on the same side.
        const Vector3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(Vector3::Dot(face, centroid - inside(centroid)), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(Vector3::Dot(face, mesh.normals[mesh.indices[t]]), 0.0f) << "triangle " << t / 3;
        ++checked;
    }
    // Without this, a mesh made only of degenerate triangles would pass with nothing tested.
    EXPECT_GT(checked, 0);
    for (const Vector3& n : mesh.normals) {
        EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
    }
}

// Serves shapes centred on the origin, where any surface point seen from the centre lies outward.
Vector3 Origin(Vector3) {
    return Vector3::Zero();
}

TEST(MeshGeneratorsTests, EllipsoidHasItsRadiiAndFacesOutward) {
    const auto mesh = MeshGenerators::Ellipsoid({2, 1, 0.5f}, 24, 16);
    const Bounds bounds = mesh->CalculateBounds();
    EXPECT_NEAR(bounds.max.x, 2, 1e-4);
    EXPECT_NEAR(bounds.max.y, 1, 1e-4);
    EXPECT_NEAR(bounds.min.y, -1, 1e-4);
    EXPECT_NEAR(bounds.max.z, 0.5f, 0.01f);
    // Two triangles for each of the 24 by 16 cells, 768 in all; the degenerate ones at the poles
    // are counted too.
    EXPECT_EQ(mesh->TriangleCount(), 24u * 16u * 2u);
    ExpectOutwardAndConsistent(*mesh, Origin);
}

TEST(MeshGeneratorsTests, TooFewSegmentsAreRaised) {
    const auto mesh = MeshGenerators::Ellipsoid({1, 1, 1}, 1, 0);
    // The requested 1 and 0 become 3 around and 2 from pole to pole: 3 * 2 * 2 = 12 triangles.
    EXPECT_EQ(mesh->TriangleCount(), 3u * 2u * 2u);
}

TEST(MeshGeneratorsTests, SeamNormalsAreWelded) {
    const auto mesh = MeshGenerators::Ellipsoid({1, 1, 1}, 12, 8);
    for (int ring = 0; ring <= 8; ++ring) {
        // A ring of 12 segments stores 13 vertices, the last at the same place as the first. For
        // ring 2 the pair is 26 and 38; unequal normals there would show as a visible seam.
        const Vector3 first = mesh->normals[static_cast<std::size_t>(ring * 13)];
        const Vector3 last = mesh->normals[static_cast<std::size_t>(ring * 13 + 12)];
        EXPECT_NEAR(Vector3::Distance(first, last), 0.0f, 1e-5f) << "ring " << ring;
    }
}

TEST(MeshGeneratorsTests, DeformedSphereFollowsItsBumps) {
    // The bump points up and adds 0.5 to a radius of 1, so the top reaches 1.5 while the bottom
    // stays close to -1.
    const std::vector<SurfaceBump> bumps{{Vector3::Up(), 0.5f, 0.4f}};
    const auto mesh = MeshGenerators::DeformedSphere(
        {1, 1, 1}, [&bumps](Vector3 d) { return BumpedRadius(bumps, d); }, 32, 24);
    const Bounds bounds = mesh->CalculateBounds();
    EXPECT_NEAR(bounds.max.y, 1.5f, 1e-3f);
    EXPECT_NEAR(bounds.min.y, -1.0f, 0.01f);
    ExpectOutwardAndConsistent(*mesh, Origin);
}

TEST(MeshGeneratorsTests, TubeFollowsItsPathWithItsRadii) {
    const std::vector<Vector3> path{{0, 0, 0}, {0, 1, 0}, {1, 2, 0}, {2, 2, 0}};
    const std::vector<float> radii{0.2f, 0.3f, 0.3f, 0.1f};
    const auto mesh = MeshGenerators::Tube(path, radii, 16, true);
    // Ring k's vertices lie radii[k] from path[k].
    for (std::size_t k = 0; k < path.size(); ++k) {
        // Each ring has 17 vertices: 16 sides and a repeated first one to close the seam. Ring 2
        // therefore starts at vertex 34.
        for (std::size_t j = 0; j <= 16; ++j) {
            EXPECT_NEAR(Vector3::Distance(mesh->vertices[k * 17 + j], path[k]), radii[k], 1e-4f);
        }
    }
    // Inside of a tube: the nearest point of its path.
    auto nearestOnPath = [&path](Vector3 p) {
        Vector3 best = path[0];
        for (std::size_t i = 1; i < path.size(); ++i) {
            const Vector3 ab = path[i] - path[i - 1];
            // Clamping keeps the projection on the stretch between its two points. The path has no
            // repeated points, so the division is never by zero.
            const float t =
                std::clamp(Vector3::Dot(p - path[i - 1], ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
            const Vector3 q = path[i - 1] + ab * t;
            if (Vector3::Distance(p, q) < Vector3::Distance(p, best)) {
                best = q;
            }
        }
        return best;
    };
    // Four rings make three stretches of 16 * 2 triangles with 3 indices each, so the first 288
    // indices are the side and the rest are the caps.
    std::vector<std::uint32_t> sideIndices(mesh->indices.begin(),
                                           mesh->indices.begin() + 3 * 16 * 2 * 3);
    Mesh side;
    side.vertices = mesh->vertices;
    side.normals = mesh->normals;
    side.uv = mesh->uv;
    side.indices = sideIndices;
    ExpectOutwardAndConsistent(side, nearestOnPath);
    // Caps face along the path's ends.
    Mesh caps;
    caps.vertices = mesh->vertices;
    caps.normals = mesh->normals;
    caps.uv = mesh->uv;
    caps.indices.assign(mesh->indices.begin() + 3 * 16 * 2 * 3, mesh->indices.end());
    ASSERT_EQ(caps.indices.size(), 2u * 16u * 3u);
    // These points lie one unit beyond each end. Mirrored through the end point, they give
    // references inside the tube: (0, 1, 0) for the start and (1, 2, 0) for the end. The nearest
    // path point would lie in the cap's own plane and give no direction.
    const Vector3 startOutside = path[0] + Vector3(0, -1, 0);
    const Vector3 endOutside = path[3] + Vector3(1, 0, 0);
    ExpectOutwardAndConsistent(caps, [&](Vector3 p) {
        return Vector3::Distance(p, path[0]) < Vector3::Distance(p, path[3])
                   ? path[0] + (path[0] - startOutside)
                   : path[3] + (path[3] - endOutside);
    });
}

TEST(MeshGeneratorsTests, TubeRejectsBadPathsWithAClearMessage) {
    struct Case {
        std::vector<Vector3> path;
        std::vector<float> radii;
        const char* message;
    };
    const std::vector<Case> cases{
        {{{0, 0, 0}}, {1}, "at least 2 points, got 1"},
        {{{0, 0, 0}, {1, 0, 0}}, {1}, "one radius per path point: 2 points, 1 radii"},
        {{{0, 0, 0}, {0, 0, 0}}, {1, 1}, "points 0 and 1 coincide"},
    };
    for (const Case& c : cases) {
        // Each path breaks one rule. Reaching ADD_FAILURE means that Tube accepted it, and another
        // exception type is not caught here, so it fails the test as well.
        try {
            MeshGenerators::Tube(c.path, c.radii);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace platform

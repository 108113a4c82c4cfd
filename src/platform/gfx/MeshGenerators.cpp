/*
 * Builds ellipsoids, deformed spheres and tubes as grids of vertices, with the last column
 * repeating the first so that the texture coordinate can reach 1 at the seam. AddGridTriangles
 * relies on that layout, so vertices have to be pushed row by row, starting from an empty mesh.
 * Sphere shapes take their normals from the finished triangles through WeldedGridNormals. Tubes
 * derive theirs from a frame carried along the path, then settle the winding and add caps last.
 */
#include "platform/gfx/MeshGenerators.hpp"

#include "platform/core/Mathf.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Grid of (rows + 1) x (columns + 1) vertices whose last column repeats the first.
struct Grid {
    int rows;
    int columns;
    std::uint32_t Index(int row, int column) const {
        // With 4 columns a row holds 5 vertices, so row 2, column 3 is 2 * 5 + 3 = 13.
        return static_cast<std::uint32_t>(row * (columns + 1) + column);
    }
};

// Splits each cell into two triangles along the diagonal from v01 to v10, so a 2 x 3 grid adds 36
// indices. In the pole rows of a sphere one of the two has practically no area and so hardly
// weighs in the normals.
void AddGridTriangles(Mesh& mesh, const Grid& grid) {
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            const std::uint32_t v00 = grid.Index(i, j);
            const std::uint32_t v01 = grid.Index(i, j + 1);
            const std::uint32_t v10 = grid.Index(i + 1, j);
            const std::uint32_t v11 = grid.Index(i + 1, j + 1);
            mesh.indices.insert(mesh.indices.end(), {v00, v10, v01, v01, v10, v11});
        }
    }
}

// Normals of a closed grid surface: seam columns are welded and each pole row shares one
// normal, so lighting shows no seam.
void WeldedGridNormals(Mesh& mesh, const Grid& grid, bool poles) {
    // Needs the indices in place, and replaces whatever normals the mesh had.
    mesh.RecalculateNormals();
    for (int i = 0; i <= grid.rows; ++i) {
        // The two seam columns lie at the same positions, but each gathers faces from one side
        // only; the normalized sum gives both the same direction.
        Vector3& first = mesh.normals[grid.Index(i, 0)];
        Vector3& last = mesh.normals[grid.Index(i, grid.columns)];
        first = last = (first + last).Normalized();
    }
    if (!poles) {
        return;
    }
    for (int i : {0, grid.rows}) {
        Vector3 sum;
        // The last column is left out of the sum: it repeats column 0, which would otherwise count
        // twice. The loop that writes the result does include it.
        for (int j = 0; j < grid.columns; ++j) {
            sum += mesh.normals[grid.Index(i, j)];
        }
        const Vector3 pole = sum.Normalized();
        for (int j = 0; j <= grid.columns; ++j) {
            mesh.normals[grid.Index(i, j)] = pole;
        }
    }
}

std::shared_ptr<Mesh> SphereLike(const char* name, Vector3 radii,
                                 const std::function<float(Vector3)>& factor, int segments,
                                 int rings) {
    const Grid grid{std::max(rings, 2), std::max(segments, 3)};
    auto mesh = std::make_shared<Mesh>(name);
    for (int i = 0; i <= grid.rows; ++i) {
        // Rows run from the bottom pole to the top one: 4 rings put them at -90, -45, 0, 45 and 90
        // degrees.
        const float latitude = -Pi / 2 + Pi * static_cast<float>(i) / static_cast<float>(grid.rows);
        for (int j = 0; j <= grid.columns; ++j) {
            // The modulo gives the last column longitude 0 instead of a rounded 2 * Pi, so both
            // seam columns get the same direction. The texture coordinate below uses plain j and
            // still reaches 1.
            const float longitude =
                2 * Pi * static_cast<float>(j % grid.columns) / static_cast<float>(grid.columns);
            const Vector3 direction{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                    std::cos(latitude) * std::sin(longitude)};
            // The factor sees the unit direction before the radii stretch it, so a bump's angles
            // are measured on the sphere, not on the ellipsoid. An empty function means no
            // deformation.
            const float scale = factor ? factor(direction) : 1.0f;
            mesh->vertices.push_back(Vector3::Scale(direction, radii) * scale);
            mesh->uv.push_back({static_cast<float>(j) / static_cast<float>(grid.columns),
                                static_cast<float>(i) / static_cast<float>(grid.rows)});
        }
    }
    AddGridTriangles(*mesh, grid);
    WeldedGridNormals(*mesh, grid, true);
    return mesh;
}

// A unit vector perpendicular to v.
Vector3 AnyPerpendicular(Vector3 v) {
    // The cross product vanishes when v is parallel to the axis, so a nearly vertical v is crossed
    // with Right: for (0, 1, 0), Up would give zero.
    const Vector3 axis = std::abs(v.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    return Vector3::Cross(v, axis).Normalized();
}

} // namespace

// Sums one Gaussian per bump on top of 1, so overlapping bumps add up and a negative height makes
// a dent. With height 0.2 and width 0.5 the factor is 1.2 at the bump's centre and about 1.074 at
// 0.5 radians from it, where the exponential is 1/e.
float BumpedRadius(const std::vector<SurfaceBump>& bumps, Vector3 unitDirection) {
    float factor = 1;
    for (const SurfaceBump& bump : bumps) {
        const float angle = Vector3::Angle(unitDirection, bump.direction) * Deg2Rad;
        // Keeps the division below defined for a zero or negative width.
        const float width = std::max(bump.width, 1e-3f);
        factor += bump.height * std::exp(-(angle / width) * (angle / width));
    }
    // The floor keeps deep dents from pulling the surface to or through the centre.
    return std::max(factor, 0.05f);
}

std::shared_ptr<Mesh> MeshGenerators::Ellipsoid(Vector3 radii, int segments, int rings) {
    return SphereLike("Ellipsoid", radii, nullptr, segments, rings);
}

std::shared_ptr<Mesh>
MeshGenerators::DeformedSphere(Vector3 radii, const std::function<float(Vector3)>& radiusFactor,
                               int segments, int rings) {
    return SphereLike("DeformedSphere", radii, radiusFactor, segments, rings);
}

std::shared_ptr<Mesh> MeshGenerators::Tube(const std::vector<Vector3>& path,
                                           const std::vector<float>& radii, int sides,
                                           bool capped) {
    if (path.size() < 2) {
        throw std::invalid_argument("tube path needs at least 2 points, got " +
                                    std::to_string(path.size()));
    }
    if (radii.size() != path.size()) {
        throw std::invalid_argument(
            "tube needs one radius per path point: " + std::to_string(path.size()) + " points, " +
            std::to_string(radii.size()) + " radii");
    }
    // An end point takes its tangent from its single neighbour, so a coinciding pair there would
    // leave it without a direction.
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (Vector3::Distance(path[i], path[i - 1]) < 1e-6f) {
            throw std::invalid_argument("tube path points " + std::to_string(i - 1) + " and " +
                                        std::to_string(i) + " coincide");
        }
    }
    const int count = static_cast<int>(path.size());
    // One row of vertices per path point: 5 points make 4 rows of cells.
    const Grid grid{count - 1, std::max(sides, 3)};

    // Tangents by central differences; normals carried along by parallel transport so the
    // tube does not twist.
    std::vector<Vector3> tangents(path.size());
    std::vector<float> arc(path.size(), 0.0f);
    for (int i = 0; i < count; ++i) {
        // Clamping makes the ends one-sided: for 3 points the pairs are (0, 1), (0, 2) and (1, 2).
        const Vector3 before = path[static_cast<std::size_t>(std::max(i - 1, 0))];
        const Vector3 after = path[static_cast<std::size_t>(std::min(i + 1, count - 1))];
        tangents[static_cast<std::size_t>(i)] = (after - before).Normalized();
        if (i > 0) {
            // Running length along the path, used below for the radius slope and the lengthwise
            // texture coordinate.
            arc[static_cast<std::size_t>(i)] =
                arc[static_cast<std::size_t>(i - 1)] +
                Vector3::Distance(path[static_cast<std::size_t>(i)],
                                  path[static_cast<std::size_t>(i - 1)]);
        }
    }
    std::vector<Vector3> frameNormals(path.size());
    frameNormals[0] = AnyPerpendicular(tangents[0]);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector3 t = tangents[i];
        // Removes the part of the previous normal that lies along the new tangent. If almost
        // nothing is left, as when the path turns into the old normal's direction, the frame
        // restarts from an arbitrary perpendicular.
        Vector3 n = frameNormals[i - 1] - t * Vector3::Dot(frameNormals[i - 1], t);
        frameNormals[i] = n.SqrMagnitude() > 1e-10f ? n.Normalized() : AnyPerpendicular(t);
    }

    auto mesh = std::make_shared<Mesh>("Tube");
    const float length = arc.back();
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Vector3 n = frameNormals[k];
        const Vector3 b = Vector3::Cross(tangents[k], n).Normalized();
        // The radius slope tilts the surface normal along the tube.
        const std::size_t prev = static_cast<std::size_t>(std::max(i - 1, 0));
        const std::size_t next = static_cast<std::size_t>(std::min(i + 1, count - 1));
        // Radii going from 1 to 2 over a length of 2 give a slope of 0.5, and the normals of this
        // widening stretch lean back towards the start. The floor on the length avoids a division
        // by zero.
        const float slope = (radii[next] - radii[prev]) / std::max(arc[next] - arc[prev], 1e-6f);
        for (int j = 0; j <= grid.columns; ++j) {
            const float angle =
                2 * Pi * static_cast<float>(j % grid.columns) / static_cast<float>(grid.columns);
            const Vector3 radial = n * std::cos(angle) + b * std::sin(angle);
            mesh->vertices.push_back(path[k] + radial * radii[k]);
            mesh->normals.push_back((radial - tangents[k] * slope).Normalized());
            mesh->uv.push_back({static_cast<float>(j) / static_cast<float>(grid.columns),
                                length > 0 ? arc[k] / length : 0.0f});
        }
    }
    AddGridTriangles(*mesh, grid);
    // Which way the rings run depends on the frame's handedness: check one face against
    // its outward radial direction and turn all faces if it looks inward.
    {
        // This has to run before the caps are added: the swap covers the whole index list, and the
        // caps orient their own triangles.
        const Vector3 a = mesh->vertices[mesh->indices[0]];
        const Vector3 face = Vector3::Cross(mesh->vertices[mesh->indices[1]] - a,
                                            mesh->vertices[mesh->indices[2]] - a);
        if (Vector3::Dot(face, mesh->normals[mesh->indices[0]]) < 0) {
            for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
                std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
            }
        }
    }
    if (capped) {
        for (int end : {0, count - 1}) {
            const auto k = static_cast<std::size_t>(end);
            const Vector3 outward = end == 0 ? -tangents[k] : tangents[k];
            const auto center = static_cast<std::uint32_t>(mesh->vertices.size());
            mesh->vertices.push_back(path[k]);
            mesh->normals.push_back(outward);
            mesh->uv.push_back({0.5f, end == 0 ? 0.0f : 1.0f});
            const auto firstRim = static_cast<std::uint32_t>(mesh->vertices.size());
            for (int j = 0; j < grid.columns; ++j) {
                // The rim is duplicated so that the cap can have flat normals and a hard edge,
                // while the side keeps its smooth ones. It takes one vertex per side, without the
                // seam repeat.
                mesh->vertices.push_back(mesh->vertices[grid.Index(end, j)]);
                mesh->normals.push_back(outward);
                mesh->uv.push_back(mesh->uv[grid.Index(end, j)]);
            }
            for (int j = 0; j < grid.columns; ++j) {
                std::uint32_t a = firstRim + static_cast<std::uint32_t>(j);
                // Wraps round to close the fan: with 24 sides the last triangle joins rim vertices
                // 23 and 0.
                std::uint32_t b = firstRim + static_cast<std::uint32_t>((j + 1) % grid.columns);
                const Vector3 face = Vector3::Cross(mesh->vertices[a] - mesh->vertices[center],
                                                    mesh->vertices[b] - mesh->vertices[center]);
                if (Vector3::Dot(face, outward) < 0) {
                    std::swap(a, b);
                }
                mesh->indices.insert(mesh->indices.end(), {center, a, b});
            }
        }
    }
    mesh->MarkModified();
    return mesh;
}

} // namespace platform

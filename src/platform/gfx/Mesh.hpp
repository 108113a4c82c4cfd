#pragma once
// Triangle mesh data. Back ends upload it on first draw and again whenever its version changes,
// and free their copy when it goes (GpuResources.hpp).
#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A copy has an identity of its own, hence its own GPU copy.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // Back ends free their copy.
    ~Mesh();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // Optional; white when empty.
    std::vector<Color> colors;
    // Triangles clockwise as seen from outside (the scene is left-handed: +Z looks forward).
    std::vector<std::uint32_t> indices;

    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }
    // Call after editing the arrays so back ends upload them again.
    void MarkModified() { ++_version; }

    // Smooth normals, area-weighted from the triangles.
    void RecalculateNormals();
    Bounds CalculateBounds() const;
    // CalculateBounds, kept until the next MarkModified.
    Bounds GetBounds() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    std::uint64_t _id;
    std::uint64_t _version = 1;
    mutable Bounds _bounds;
    mutable std::uint64_t _boundsVersion = 0;
};

} // namespace platform

/*
 * Keeps triangle data under an id that is fixed for the object's life and a version that rises
 * with each reported change. Assignment and RecalculateNormals report their own changes; code that
 * edits the public arrays must call MarkModified itself, or GetBounds goes on returning the old
 * box. The destructor announces the id through GpuResources.
 */
#include "platform/gfx/Mesh.hpp"

#include "platform/gfx/GpuResources.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

Mesh::Mesh(std::string name_) : name(std::move(name_)), _id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), normals(other.normals), uv(other.uv),
      colors(other.colors), indices(other.indices), _id(NextMeshId()) {}

// The target keeps its own id and raises its version, so whatever is stored under that id can be
// seen to be out of date. Self-assignment leaves the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        name = other.name;
        vertices = other.vertices;
        normals = other.normals;
        uv = other.uv;
        colors = other.colors;
        indices = other.indices;
        MarkModified();
    }
    return *this;
}

Mesh::~Mesh() {
    GpuResources::NotifyGone(GpuResourceKind::Mesh, _id);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    // An incomplete last triple is ignored: 7 indices give triangles at 0 and 3, and index 6 is
    // unused.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t];
        const std::uint32_t b = indices[t + 1];
        const std::uint32_t c = indices[t + 2];
        // A triangle that points past the vertex array is skipped, since reading it would run out
        // of bounds.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // The cross product's length is twice the area: larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        n = n.Normalized();
    }
    MarkModified();
}

Bounds Mesh::GetBounds() const {
    // The version starts at 1 and the cached one at 0, so the first call computes the box.
    if (_boundsVersion != _version) {
        _bounds = CalculateBounds();
        _boundsVersion = _version;
    }
    return _bounds;
}

Bounds Mesh::CalculateBounds() const {
    // An empty mesh gives a default Bounds, because front() below needs at least one vertex.
    if (vertices.empty()) {
        return {};
    }
    Bounds bounds{vertices.front(), vertices.front()};
    for (const Vector3& v : vertices) {
        bounds.min = {std::min(bounds.min.x, v.x), std::min(bounds.min.y, v.y),
                      std::min(bounds.min.z, v.z)};
        bounds.max = {std::max(bounds.max.x, v.x), std::max(bounds.max.y, v.y),
                      std::max(bounds.max.z, v.z)};
    }
    return bounds;
}

} // namespace platform

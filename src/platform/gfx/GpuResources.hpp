#pragma once
// Meshes, textures and shaders are plain data; a drawing device keeps GPU copies of them keyed
// by their ids. When the data goes (its scene is unloaded, a render texture is released), the
// devices listening here free their copies, so nothing outlives the scene that made it.
#include <cstddef>
#include <cstdint>

namespace platform {

enum class GpuResourceKind { Mesh, Texture, Shader };

// What a device holds on the GPU right now.
struct GpuObjectCounts {
    std::size_t meshes = 0;
    std::size_t textures = 0; // pictures
    std::size_t programs = 0; // one per shader pass built
    std::size_t targets = 0;  // render textures, temporary targets and their pool
    friend bool operator==(const GpuObjectCounts&, const GpuObjectCounts&) = default;
};

class GpuResourceListener {
public:
    virtual void OnGpuResourceGone(GpuResourceKind kind, std::uint64_t id) = 0;

protected:
    ~GpuResourceListener() = default;
};

class GpuResources {
public:
    static void AddListener(GpuResourceListener* listener);
    static void RemoveListener(GpuResourceListener* listener);
    // Called by the data's owner: the mesh, texture or shader of this id is gone (or, for a
    // render texture, released: its next use makes it again).
    static void NotifyGone(GpuResourceKind kind, std::uint64_t id);
};

} // namespace platform

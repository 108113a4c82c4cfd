#pragma once
#include "platform/core/Cloneable.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Mesh.hpp"

#include <memory>

namespace platform {

// Draws a mesh with a material at its object's transform; cameras skip it while it is not
// shown (disabled, or its object inactive).
class Renderer : public Cloneable<Renderer> {
public:
    Renderer() = default;
    Renderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material)
        : mesh(std::move(mesh_)), sharedMaterial(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    // Shared with every renderer given the same material.
    std::shared_ptr<Material> sharedMaterial;
};

} // namespace platform

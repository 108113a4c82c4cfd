#pragma once
#include "platform/gfx/Vector4.hpp"

#include <memory>
#include <variant>

namespace platform {

class Texture;

// A value a shader property can take: a float (ints are stored as floats, as GLSL reads
// them), a 4-vector (colours too), or a texture.
using ShaderValue = std::variant<float, Vector4, std::shared_ptr<Texture>>;

} // namespace platform

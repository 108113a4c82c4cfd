#pragma once
// The engine's own shaders: "Standard" (lit), "Unlit", "Overlay" (unlit, over the opaque scene)
// and "Transparent" (lit, blended), and the vertex programs other shaders reuse.
#include "platform/gfx/Shader.hpp"

#include <memory>
#include <vector>

namespace platform {

struct BuiltinShaders {
    static std::vector<std::shared_ptr<Shader>> All();

    // Object vertex program: outputs v_WorldPosition, v_Normal, v_Uv, v_Color.
    static const char* ObjectVertexSource();
    // Full-screen vertex program for copies between targets: outputs v_Uv.
    static const char* BlitVertexSource();
    // The plain copy between targets.
    static const char* CopyFragmentSource();
    // The 2D list: pixels (y down) to clip space, pictures on unit 0, glyph coverage on unit 1.
    static const char* Vertex2DSource();
    static const char* Fragment2DSource();
};

} // namespace platform
